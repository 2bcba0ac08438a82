// tarq pack's lint: every finding names the source file and line; errors refuse the pack,
// warnings do not.
#include "cli/listing_lint.h"
#include "lookup/packed_position.h"
#include "tests/cli/run_tarq.h"
#include "tests/cli/scratch_files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace tarq::cli::testing {
namespace {

namespace fs = std::filesystem;

// The lines of standard error, each without the "tarq pack: DIR: " prefix.
std::vector<std::string> Findings(const std::string& err, const fs::path& sources) {
    // The directory has to be spelled just as it was passed to tarq on the command line, so
    // callers give the same path object to both. Another spelling of the same directory would
    // leave the prefix on each line and fail the comparison.
    const std::string prefix = "tarq pack: " + sources.string() + ": ";
    std::vector<std::string> lines;
    std::istringstream in(err);
    // A line that lacks the prefix is kept whole rather than dropped, so an unexpected message
    // still reaches the comparison and fails it. Empty standard error gives an empty list.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : line);
    return lines;
}

// Gives each test a scratch directory that holds both the sources it writes and the catalogue it
// packs, so one removal at the end clears up everything.
class PackLintTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running. Without the assertion an empty
    // root_ would turn root_ / "src" into the relative path "src", and the test would write into
    // the working directory.
    void SetUp() override {
        root_ = MakeScratchDirectory("tarq_pack_lint");
        ASSERT_FALSE(root_.empty());
    }
    // Runs after a failed ASSERT in the body too, so a test may stop halfway without clearing up
    // by itself.
    void TearDown() override { fs::remove_all(root_); }

    // The parent of all paths the tests use; the source directory and the catalogue are siblings
    // below it, so a packed catalogue never lies among the sources.
    fs::path root_;
};

// One mistake made in the worked example: in `file`, `original` becomes `written`.
struct LintCase {
    // Relative to the source directory, with forward slashes; the findings begin with the same
    // relative name.
    const char* file;
    // Has to match the example's text byte for byte, line feeds included. If the example is edited
    // so that this text is gone, the test stops at this case instead of packing an unchanged copy.
    const char* original;
    const char* written;
    // The complete standard error in order, one entry per line and without the prefix that
    // Findings strips. A case with one mistake lists one finding, so a second message about the
    // same mistake is a failure.
    std::vector<std::string> findings;
    // 1 for a refused pack, 0 for one that only warns. It also decides whether a catalogue file
    // has to exist after the run.
    int exitStatus;
};

// The table of mistakes, errors first and then warnings. Each row stands alone and starts from the
// unchanged example, so rows can be added or moved freely. When the example gains or loses a line,
// the line numbers of the rows for that file have to follow.
const std::vector<LintCase>& LintCases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. In the "Heavy-duty" row the literal is cut in two after \xB0, because a hex escape
    // takes in every hex digit that follows and the d of "duty" is one.
    static const std::vector<LintCase> cases = {
        // Errors: the program would refuse what is written; nothing is packed.
        {"parts_list.txt",
         "<part MG=\"K31004\"",
         "<!-- note -->\n<part MG=\"K31004\"",
         {"parts_list.txt:4: Problem with line KELVRA[[TM]] PASSENGER CAR SHOCK ABSORBERS: 0x418 "
          "(an XML comment: write comments as <-- text -->)"},
         1},
        {"parts_list.txt",
         "<line PD=\"strut\" BL=\"LUMIVAL[[(REG)]] STRUTS\">",
         "<line BL=\"LUMIVAL[[(REG)]] STRUTS\" PD=\"strut\">",
         {"parts_list.txt:13: Missing or invalid <line> 0x2"},
         1},
        {"parts_list.txt",
         "</line>\n<line PD=\"shock\" BL=\"LUMIVAL",
         "</line >\n<line PD=\"shock\" BL=\"LUMIVAL",
         {"parts_list.txt:5: Problem with line KELVRA[[TM]] PASSENGER CAR SHOCK ABSORBERS: 0x410 "
          "(a blank in an end tag: write </name>)"},
         1},
        {"parts_list.txt",
         "ccents=\"8199\"/>",
         "ccents=\"8199\"></part>",
         {"parts_list.txt:4: Problem with <part> tag: 0x8"},
         1},
        {"parts_list.txt",
         "<part MG=\"21007\"",
         "<part MG=\"21001\"",
         {"parts_list.txt:10: Duplicate <part>: MG=\"21001\" generic=\"0\""},
         1},
        {"parts_list.txt",
         "BL=\"FENDRA BOOT KITS\"",
         "BL=\"FENDRA BOOT KIT\"",
         {"parts_list.txt:25: Unknown <line>: PD=\"kit\" BL=\"FENDRA BOOT KIT\""},
         1},
        {"footnotes.txt",
         "Use with",
         "Use <b>with",
         {"footnotes.txt:2: Problem with footnote f1: 0x1"},
         1},
        {"footnotes.txt",
         "Quantity one",
         "Quantity & one",
         {"footnotes.txt:5: Problem with footnote f0Q1: 0x608 (an & that starts no known entity: "
          "write &amp;)"},
         1},
        {"footnotes.txt",
         "Heavy-duty",
         "Heavy\xB0"
         "duty",
         {"footnotes.txt:6: Problem with footnote fDOT_ONE: 0x408 (a byte above 127: tagged text "
          "is 7-bit ASCII, write inline codes such as [[1/2]] or [[OPENQ]])"},
         1},
        {"listings/corsa-wagon.ride.txt",
         "d=\"Wagon\"",
         "d=\"Caf\xE9\"",
         {"listings/corsa-wagon.ride.txt:1: the tag reader stops here (state 0x404): a byte "
          "above 127: tagged text is 7-bit ASCII, write inline codes such as [[1/2]] or "
          "[[OPENQ]]"},
         1},
        {"listings/corsa-wagon.ride.txt",
         "<a loc=\"REAR\">\n<p mg=\"21004\"",
         "<!-- own units -->\n<a loc=\"REAR\">\n<p mg=\"21004\"",
         {"listings/corsa-wagon.ride.txt:11: the tag reader stops here (state 0x408): an XML "
          "comment: write comments as <-- text -->"},
         1},

        // Warnings: the program reads it, most likely not as meant; the pack goes ahead.
        {"parts_list.txt",
         "cents=\"8999\"",
         "cents=\"89.99\"",
         {"parts_list.txt:8: warning: cents=\"89.99\" is read as 89 cents: write prices in whole "
          "cents without \".\" or \"$\" (8999 for $89.99)"},
         0},
        {"parts_list.txt",
         "ccents=\"12499\"",
         "ccents=\"-12499\"",
         {"parts_list.txt:8: warning: ccents=\"-12499\" is a negative price"},
         0},
        {"parts_list.txt",
         "PC=\"K1\" cents=\"5899\"",
         "PC=\"K1\" cnets=\"5899\"",
         {"parts_list.txt:4: warning: unknown attribute cnets= on <part>, which the program "
          "skips (<part> takes MG= generic= BC= PC= cents= ccents= fn= pkg=)"},
         0},
        {"parts_list.txt",
         "<line PD=\"kit\" BL=\"FENDRA BOOT KITS\">",
         "<line PD=\"kit\" BL=\"FENDRA BOOT KITS\" pd=\"kit\">",
         {"parts_list.txt:25: warning: unknown attribute pd= on <line>, which the program skips "
          "(names are case-sensitive: write PD=)"},
         0},
        {"parts_list.txt",
         "<part MG=\"NA\" generic=\"100\"/>",
         "<part MG=\"NA\" generic=\"100\"/>\n<part MG=\"21099\" cents=\"1\" generic=\"101\"/>",
         {"parts_list.txt:8: warning: generic= is read only directly after MG=: here it is "
          "skipped and the entry is an ordinary part"},
         0},
        {"parts_list.txt",
         "<part MG=\"22004\" BC=\"01234522004\"",
         "<part MG=\"22004\"",
         {"parts_list.txt:15: warning: part 22004 is listed but has no BC=: its uses are never "
          "searched, and the program says it appears in no listing"},
         0},
        {"header.txt",
         "modified=",
         "modifed=",
         {"header.txt:1: warning: unknown attribute modifed= on <catalog>, which the program "
          "skips (<catalog> takes catalog= effective= modified=)"},
         0},
        {"vehicles.txt",
         "group 1 Light Trucks",
         "group 5 Light Trucks",
         {"vehicles.txt:9: warning: group 5 is never shown: the lookup offers groups 0 "
          "Passenger Cars, 1 Light Trucks and 2 Recreational Vehicles"},
         0},
        {"vehicles.txt",
         "group 0 Passenger Cars",
         "art header.txt\ngroup 0 Passenger Cars",
         {"vehicles.txt:2: warning: the art reader refuses header.txt: Improper Vexeldraw "
          "Header; the chassis diagram shows as a placeholder"},
         0},
        {"listings/corsa-wagon.ride.txt",
         "<p mg=\"22001\"/>",
         "<prat mg=\"22001\"/>",
         {"listings/corsa-wagon.ride.txt:3: warning: unknown tag <prat>: a listing file holds "
          "only listing, a and p elements"},
         0},
        {"listings/corsa-wagon.ride.txt",
         "<p mg=\"21004\" fn=",
         "<p mg=\"21004\" fns=",
         {"listings/corsa-wagon.ride.txt:12: warning: unknown attribute fns= on <p>, which the "
          "program skips (<p> takes mg= gen= loc= fn= su= oe=)"},
         0},
        {"listings/corsa-wagon.ride.txt",
         "side=\"LEFT\"",
         "side=\"left\"",
         {"listings/corsa-wagon.ride.txt:2: warning: side=\"left\" is read as both cells: write "
          "LEFT or RIGHT"},
         0},
        {"listings/corsa-wagon.ride.txt",
         "<a loc=\"REAR\">",
         "<a loc=\"Rear\">",
         {"listings/corsa-wagon.ride.txt:11: warning: loc=\"Rear\" is read as no end in a "
          "ride-control listing: write FRONT or REAR"},
         0},
        {"listings/corsa-wagon.ride.txt",
         "dates=\"1997-2004\"",
         "dates=\"1997-04\"",
         {"listings/corsa-wagon.ride.txt:1: warning: dates=\"1997-04\" has a year of fewer than "
          "four digits, read as it stands (the years list shows \"0000-04\"): write four-digit "
          "years"},
         0},
        {"listings/corsa-wagon.ride.txt",
         "dates=\"1997-2004\"",
         "dates=\"2004-1997\"",
         {"listings/corsa-wagon.ride.txt:1: warning: dates=\"2004-1997\" runs backwards: write "
          "the earlier year first"},
         0},
        {"listings/corsa-wagon.ride.txt",
         "dates=\"1997-2004\"",
         "dates=\"13/1997-2004\"",
         {"listings/corsa-wagon.ride.txt:1: warning: dates=\"13/1997-2004\" is not a date range "
          "the program reads (years of four digits, months 1 to 12): the listing is undated "
          "(\"--\") and the usage search fails for its parts"},
         0},
        {"listings/corsa-wagon.ride.txt",
         "<listing dates=",
         "<listing  dates=",
         {"listings/corsa-wagon.ride.txt:1: warning: the lookup does not find this listing: "
          "write <listing dates=\"...\" with one blank and dates= first"},
         0},
        {"listings/corsa-wagon.ride.txt",
         "<listing dates=\"1997-2004\" d=\"Wagon\">",
         "<listing dates=\"1997-2004\" extra=\"Front\" d=\"Wagon\">",
         {"listings/corsa-wagon.ride.txt:1: warning: d= is read only directly after the dates "
          "value: the listing is offered as \"?????\""},
         0},
        {"listings/harrow-4wd.ride.txt",
         "extra=\"Front\"",
         "extra=\"front\"",
         {"listings/harrow-4wd.ride.txt:1: warning: extra=\"front\" holds neither Front nor Rear "
          "(case matters): no axle takes four units"},
         0},
        {"listings/corsa-sedan.ride.txt",
         "dates=\"3/1995-1998\"",
         "dates=\"3/2005-2008\"",
         {"listings/corsa-sedan.ride.txt:17: warning: listings stand newest first, but this one "
          "(Mar 05-08) follows one of 1999-04: the usage search cannot join their years"},
         0},
        {"listings/corsa-wagon.ride.txt",
         "<p mg=\"22001\"/>",
         "<p\nmg=\"22001\"/>",
         {"listings/corsa-wagon.ride.txt:3: warning: the usage search does not find this part: "
          "write <p mg=\" on one line, with one blank before mg="},
         0},
        {"listings/harrow-4wd.ride.txt",
         "<p mg=\"GP6004\"",
         "<p MG=\"GP6004\"",
         {"listings/harrow-4wd.ride.txt:6: warning: unknown attribute MG= on <p>, which the "
          "program skips (names are case-sensitive: write mg=)"},
         0},
        {"listings/harrow-4wd.ride.txt",
         "<a loc=\"REAR\">",
         "<a>",
         {"listings/harrow-4wd.ride.txt:5: warning: the usage search does not find this <a>: "
          "write \"<a \" and its attributes"},
         0},
        {"listings/harrow-4wd.steering.txt",
         "<listing dates=\"2002-2006\" d=\"4WD\">\n",
         "<-- written later -->\n<a>\n",
         {"listings/harrow-4wd.steering.txt:1: warning: no listing the lookup can find: each "
          "listing starts <listing dates=\"...\" (one blank before dates=)"},
         0},
    };
    return cases;
}

// Applies one row at a time, packs the result and checks status, messages and output file
// together. The checks inside the loop do not stop it, so one run shows every row that fails; only
// a change that cannot be made ends the test.
TEST_F(PackLintTest, NamesFileAndLineOfEachMistakeInTheWorkedExample) {
    for (const LintCase& c : LintCases()) {
        // Every case uses this same directory, so the copy has to undo the change of the case
        // before; a leftover mistake would add a finding to the next case.
        const fs::path sources = root_ / "src";
        ASSERT_TRUE(CopyExampleWithChange(sources, c.file, c.original, c.written))
            << c.file << ": " << c.original;

        // The catalogue goes beside the sources under one name for all cases, which is why it has
        // to be cleared before each run.
        const fs::path catalog = root_ / "x.x87";
        // Without this, the file from a case that packed would still be there for a later case
        // that must be refused, and the check for its absence would fail. Removing a file that
        // does not exist is no error, so the first case needs no special treatment.
        fs::remove(catalog);
        // The pack runs through the command line, so the test covers the exit status and the
        // printed form of the findings, not just the lint functions.
        const TarqResult pack = RunTarq({"pack", sources.string(), "-o", catalog.string()});
        // The raw standard error is printed on a mismatch, since it shows the reason for an
        // unexpected refusal.
        EXPECT_EQ(pack.exitStatus, c.exitStatus) << c.written << "\n" << pack.err;
        // Compares the whole list, so the rest of the worked example must raise no finding of its
        // own; a new lint rule that objects to the example fails here in row after row.
        EXPECT_EQ(Findings(pack.err, sources), c.findings) << c.written;
        // Checks both directions: a refused pack leaves no file, not even a partial one, and a
        // pack that only warns does write its catalogue.
        EXPECT_EQ(fs::exists(catalog), c.exitStatus == 0) << c.written;
    }
}

// A newcomer's first catalogue, written from the guide alone: three models, ten of the
// mistakes authors make most. Each gets one line naming its file and line; the byte above 127
// inside a listing is the one the program would refuse.
TEST_F(PackLintTest, AnswersEachMistakeOfANewcomersCatalogueWithFileAndLine) {
    // A separate tree written out in full below, not a copy of the worked example, so changes to
    // the example do not move the line numbers expected here.
    const fs::path sources = root_ / "newcomer";
    // Leaves out effective=, one of the attributes <catalog> takes; no finding is expected for
    // that.
    WriteFile(sources / "header.txt",
              "<catalog catalog=\"Brask Ride Control\" modified=\"June 2027\">\n");
    WriteFile(sources / "parts_list.txt",
              "<parts_list>\n"
              "<line PD=\"shock\" BL=\"LUMIVAL[[(REG)]] PASSENGER CAR SHOCK ABSORBERS\">\n"
              "<part MG=\"21101\" BC=\"01234521101\" cents=\"64.99\" ccents=\"8999\"/>\n"
              "<part MG=\"21104\" BC=\"01234521104\" cents=\"6799\" ccent=\"9399\"/>\n"
              "<part MG=\"21107\" cents=\"7199\" ccents=\"9899\"/>\n"
              "</line>\n"
              "<line PD=\"strut\" BL=\"LUMIVAL[[(REG)]] STRUTS\">\n"
              "<part MG=\"22101\" BC=\"01234522101\" cents=\"15999\" ccents=\"21999\"/>\n"
              "<part MG=\"22104\" BC=\"01234522104\" cents=\"15999\" ccents=\"21999\"/>\n"
              "</line>\n"
              "</parts_list>\n");
    // Correct as it stands; the sedan's first part refers to f1, so that reference must raise no
    // finding either.
    WriteFile(sources / "footnotes.txt", "<footnotes>\n"
                                         "<fn ref=\"f1\">Exc. heavy-duty suspension.</fn>\n"
                                         "</footnotes>\n");
    // The tree itself has no mistake. It settles the order of the listing findings, which come out
    // in the order the files are named here: sedan, coupe, then the truck.
    WriteFile(sources / "vehicles.txt", "group 0 Passenger Cars\n"
                                        "  make Brask\n"
                                        "    model Lenta Sedan\n"
                                        "      ride lenta-sedan.txt\n"
                                        "    model Lenta Coupe\n"
                                        "      ride lenta-coupe.txt\n"
                                        "group 1 Light Trucks\n"
                                        "  make Brask Trucks\n"
                                        "    model Orvo 4WD\n"
                                        "      ride orvo-4wd.txt\n");
    WriteFile(sources / "lenta-sedan.txt", "<listing dates=\"1996-2000\" d=\"Sedan\">\n"
                                           "<a loc=\"FRONT\">\n"
                                           "<p mg=\"21101\" fn=\"f1\"/>\n"
                                           "</a>\n"
                                           "<a loc=\"Rear\">\n"
                                           "<p mg=\"21104\"/>\n"
                                           "</a>\n"
                                           "</listing>\n"
                                           "<listing dates=\"2001-2005\" d=\"Sedan\">\n"
                                           "<a loc=\"FRONT\">\n"
                                           "<p mg=\"21107\"/>\n"
                                           "</a>\n"
                                           "</listing>\n");
    WriteFile(sources / "lenta-coupe.txt",
              "<listing  dates=\"1998-2003\" d=\"Coupe\">\n"
              "<a u=\"Left Units (Strut)\" loc=\"FRONT\" side=\"left\">\n"
              "<p mg=\"22101\"/>\n"
              "</a>\n"
              "<a u=\"Right Units (Strut)\" loc=\"FRONT\" side=\"RIGHT\">\n"
              "<p mg=\"22104\"/>\n"
              "</a>\n"
              "</listing>\n");
    WriteFile(sources / "orvo-4wd.txt", "<listing dates=\"2002-06\" d=\"4WD+Crew Cab\" "
                                        "extra=\"front\">\n"
                                        "<a loc=\"FRONT\">\n"
                                        "<p mg=\"21101\"/>\n"
                                        "</a>\n"
                                        "<a u=\"w/ Gas \xE2\x80\x9CPlus\xE2\x80\x9D Units\" "
                                        "loc=\"REAR\">\n"
                                        "<p mg=\"21104\"/>\n"
                                        "</a>\n"
                                        "</listing>\n");

    const fs::path catalog = root_ / "newcomer.x87";
    // Nine of the ten findings are warnings, which alone would leave the status at 0; the single
    // error in the last file is enough to refuse the whole pack.
    const TarqResult pack = RunTarq({"pack", sources.string(), "-o", catalog.string()});
    EXPECT_EQ(pack.exitStatus, 1);
    // Nothing is written although the parts list and two of the three listing files hold only
    // warnings.
    EXPECT_FALSE(fs::exists(catalog));
    // In the order printed: the parts list first, then the listing files, by line within each
    // file. The findings before the error show that the lint gathers everything in one run instead
    // of stopping at the first problem.
    const std::vector<std::string> expected = {
        "parts_list.txt:3: warning: cents=\"64.99\" is read as 64 cents: write prices in whole "
        "cents without \".\" or \"$\" (8999 for $89.99)",
        "parts_list.txt:4: warning: unknown attribute ccent= on <part>, which the program skips "
        "(<part> takes MG= generic= BC= PC= cents= ccents= fn= pkg=)",
        "parts_list.txt:5: warning: part 21107 is listed but has no BC=: its uses are never "
        "searched, and the program says it appears in no listing",
        "lenta-sedan.txt:5: warning: loc=\"Rear\" is read as no end in a ride-control listing: "
        "write FRONT or REAR",
        "lenta-sedan.txt:9: warning: listings stand newest first, but this one (2001-05) follows "
        "one of 1996-00: the usage search cannot join their years",
        "lenta-coupe.txt:1: warning: the lookup does not find this listing: write <listing "
        "dates=\"...\" with one blank and dates= first",
        "lenta-coupe.txt:2: warning: side=\"left\" is read as both cells: write LEFT or RIGHT",
        "orvo-4wd.txt:1: warning: dates=\"2002-06\" has a year of fewer than four digits, read as "
        "it stands (the years list shows \"0000-06\"): write four-digit years",
        "orvo-4wd.txt:1: warning: extra=\"front\" holds neither Front nor Rear (case matters): no "
        "axle takes four units",
        "orvo-4wd.txt:5: the tag reader stops here (state 0x404): a byte above 127: tagged text "
        "is 7-bit ASCII, write inline codes such as [[1/2]] or [[OPENQ]]",
    };
    // An exact match, so a mistake reported twice, or a follow-up message caused by an earlier
    // one, fails as well.
    EXPECT_EQ(Findings(pack.err, sources), expected);
}

// The lookup keeps text positions in 28 bits, so a longer listing text cannot be indexed.
TEST(ListingLintTest, RefusesAListingTextOfTwoToTheTwentyEighthBytes) {
    // The shortest length that is refused, since only texts below the limit can be indexed. It
    // takes 256 MiB of memory. Line feeds alone hold no tags, so nothing but the size can be at
    // fault.
    const std::string text(kPackedPositionLimit, '\n');
    // The report adds its findings to this vector, so it has to outlive the report.
    std::vector<LintFinding> findings;
    LintReport report(findings, "big.txt", text);
    std::vector<std::string> partNumbers;
    // Called directly and not through tarq pack, which spares writing a listing file of this size
    // to disk.
    LintListingText(text, 0, nullptr, report, partNumbers);
    // Fatal, because the next check reads findings[0]. A count of one also means that the size
    // finding stands alone, without a further warning that the text holds no listing.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(FindingText(findings[0]),
              "big.txt:268435457: the listing text is 268435456 bytes; the lookup indexes "
              "listing texts below 268435456 bytes (2^28): split the model");
}

} // namespace
} // namespace tarq::cli::testing
