// tarq check of a source directory lints it as pack does and checks what pack would write;
// tarq check of a catalogue file keeps its output and warns on standard error of what the file
// hides from the check.
#include "catalogue/catalog_builder.h"
#include "tests/cli/run_tarq.h"
#include "tests/cli/scratch_files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tarq::cli::testing {
namespace {

namespace fs = std::filesystem;

// `text` with every "tarq pack: " made "tarq check: ".
std::string AsCheckSays(std::string text) {
    // The replacement does not contain the searched text, so resuming the search at the same
    // position cannot match again there, and the loop ends once the last prefix is changed. Text
    // without the prefix comes back as it was.
    const std::string pack = "tarq pack: ";
    for (std::size_t at = text.find(pack); at != std::string::npos; at = text.find(pack, at))
        text.replace(at, pack.size(), "tarq check: ");
    return text;
}

// Each test works in its own scratch directory, which holds both the changed sources and the
// packed file, so removing root_ clears everything a test wrote.
class CheckSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = MakeScratchDirectory("tarq_check_source");
        // A fatal failure here keeps the test body from running. With an empty root_, paths such
        // as root_ / "src" would be relative and land in the working directory.
        ASSERT_FALSE(root_.empty());
    }
    void TearDown() override { fs::remove_all(root_); }

    // Checks `sources` directly, then packs them and checks the file: the same findings (on
    // standard error, as check names them) and the same report on standard output. The
    // directory's exit status is `exitStatus`.
    void ExpectCheckedAsPacked(const fs::path& sources, int exitStatus) {
        const TarqResult direct = RunTarq({"check", sources.string()});
        const fs::path catalog = root_ / "packed.x87";
        // One test may call this several times with the same path, so a file left by an earlier
        // case must not pass for the result of this pack.
        fs::remove(catalog);
        const TarqResult pack = RunTarq({"pack", sources.string(), "-o", catalog.string()});
        EXPECT_EQ(direct.exitStatus, exitStatus) << direct.out << direct.err;
        // Apart from the command's name the findings must match word for word, warnings of a
        // successful pack included.
        EXPECT_EQ(direct.err, AsCheckSays(pack.err));
        // A failed pack gives no catalogue to compare with, so the comparison ends here; the exit
        // status and the findings have already been compared.
        if (pack.exitStatus != 0) {
            EXPECT_EQ(direct.out, "") << "a lint error stops before the check";
            return;
        }
        // Only the report is compared here, because a file check has its own rules for standard
        // error and exit status, which the catalogue cases below test.
        const TarqResult packed = RunTarq({"check", catalog.string()});
        EXPECT_EQ(direct.out, packed.out);
    }

    fs::path root_;
};

TEST_F(CheckSourceTest, TheSampleAndTheWorkedExampleCheckCleanBothWays) {
    for (const fs::path& sources : {SampleSourceDirectory(), ExampleSourceDirectory()}) {
        SCOPED_TRACE(sources.string());
        // This call must come first: it leaves packed.x87 in root_, and the JSON comparison below
        // reads that file.
        ExpectCheckedAsPacked(sources, 0);
        const TarqResult direct = RunTarq({"check", sources.string()});
        // This is stricter than the comparison in the helper, which would also accept the same
        // warnings from both commands.
        EXPECT_EQ(direct.err, "");
        // The text leaves out the number of listings, so it fits both source directories.
        EXPECT_NE(direct.out.find(": 0 failed; searched "), std::string::npos) << direct.out;
        const TarqResult json = RunTarq({"check", sources.string(), "--format", "json"});
        const TarqResult packedJson =
            RunTarq({"check", (root_ / "packed.x87").string(), "--format", "json"});
        EXPECT_EQ(json.exitStatus, 0);
        EXPECT_EQ(json.out, packedJson.out);
    }
}

// One change to the worked example: in `file`, `original` becomes `written`.
struct SourceCase {
    const char* what;
    const char* file;
    const char* original;
    const char* written;
    // The status of checking the directory, not of packing it. The two can differ: a source that
    // packs with a mere warning may still fail the check.
    int exitStatus;
};

TEST_F(CheckSourceTest, ReportsTheLintAsPackDoesThenChecksWhatPackWouldWrite) {
    // A lint warning alone leaves the status at 0, as with the price and the group number. Status
    // 1 comes about in two ways: the "Rear" location packs with a warning but then fails the
    // check, while the tag in the footnote is a lint error that stops everything before the check.
    const std::vector<SourceCase> cases = {
        {"a warning, the check clean", "parts_list.txt", "cents=\"8999\"", "cents=\"89.99\"", 0},
        {"a warning the check fails on too", "listings/corsa-wagon.ride.txt", "<a loc=\"REAR\">",
         "<a loc=\"Rear\">", 1},
        {"a warning about the tree", "vehicles.txt", "group 1 Light Trucks", "group 5 Light Trucks",
         0},
        {"an error: no check", "footnotes.txt", "Use with", "Use <b>with", 1},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path sources = root_ / "src";
        // Without the change in place the case would test the plain example, so a failed copy ends
        // the test and names the text that was looked for.
        ASSERT_TRUE(CopyExampleWithChange(sources, c.file, c.original, c.written))
            << c.file << ": " << c.original;
        ExpectCheckedAsPacked(sources, c.exitStatus);
    }
}

TEST_F(CheckSourceTest, NamesTheFindingsFileAndLine) {
    const fs::path sources = root_ / "src";
    ASSERT_TRUE(
        CopyExampleWithChange(sources, "parts_list.txt", "cents=\"8999\"", "cents=\"89.99\""));
    const TarqResult check = RunTarq({"check", sources.string()});
    EXPECT_EQ(check.exitStatus, 0);
    // The finding names the command, the directory, then the file relative to that directory and
    // its line. The price matters because "89.99" is read as 89 cents, where $89.99 is 8999.
    EXPECT_EQ(check.err, "tarq check: " + sources.string() +
                             ": parts_list.txt:8: warning: cents=\"89.99\" is read as 89 cents: "
                             "write prices in whole cents without \".\" or \"$\" (8999 for "
                             "$89.99)\n");
    // All 17 parts are loaded but 16 are searched, since the usage sweep takes only parts with a
    // bar code.
    EXPECT_EQ(check.out, "loaded 2 groups, 2 makes, 3 models, 17 parts, 5 footnotes\n"
                         "checked 6 listings: 0 failed; searched 16 parts: 0 failed\n");
}

TEST_F(CheckSourceTest, RefusesADirectoryItCannotRead) {
    // The scratch directory itself is still empty, so reading stops at header.txt and not even the
    // line of loaded counts is printed.
    const TarqResult check = RunTarq({"check", root_.string()});
    EXPECT_EQ(check.exitStatus, 1);
    EXPECT_EQ(check.err, "tarq check: " + root_.string() + ": cannot read " +
                             (root_ / "header.txt").string() + ": No such file or directory\n");
    EXPECT_EQ(check.out, "");
}

// The part needs its BC to be among the searched parts, and its MG must equal the mg in kListing
// for the search to succeed; together they give "searched 1 parts: 0 failed".
const char kHeader[] = "<catalog effective=\"2004\">\n"
                       "<parts_list>\n"
                       "<line PD=\"strut\" BL=\"KESTRIN STRUTS\">\n"
                       "<part MG=\"1234\" BC=\"01234501234\"/>\n"
                       "</line>\n"
                       "</parts_list>\n"
                       "<footnotes>\n</footnotes>\n";

// The single blank before dates= matters: the lookup finds a listing only in this form.
const char kListing[] = "<listing dates=\"2001-2004\" d=\"Base\">\n"
                        "<a loc=\"FRONT\">\n"
                        "<p mg=\"1234\"/>\n"
                        "</a>\n"
                        "</listing>\n";

// A catalogue that checks clean: one group, make and model, one listing.
CatalogSource CleanCatalogue() {
    CatalogSource source;
    source.header = kHeader;
    // A model's three texts are ride control, steering stabilizer and lift support, in that order.
    // The two empty ones draw no warning.
    source.groups = {{"Passenger Cars", 0, {{"Alder", {{"Coupe", {kListing, "", ""}}}}}}};
    return source;
}

// One change to the clean catalogue and the warning it draws.
struct CatalogCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything; they work on
    // the source passed to them.
    void (*change)(CatalogSource&);
    std::string out;
    // The whole of standard error. An empty text also stands for exit status 0, any other for 1.
    std::string warning;
};

TEST_F(CheckSourceTest, WarnsOfWhatACatalogueFileHidesFromTheCheck) {
    const std::string clean = "loaded 1 groups, 1 makes, 1 models, 1 parts, 0 footnotes\n"
                              "checked 1 listings: 0 failed; searched 1 parts: 0 failed\n";
    const std::vector<CatalogCase> cases = {
        {"clean", [](CatalogSource&) {}, clean, ""},
        {"art the art reader refuses",
         [](CatalogSource& source) {
             // Refused art touches neither listings nor parts, so the report stays that of the
             // clean catalogue and only the warning and the status tell of it.
             source.art = "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Inkdraw v2.0\n";
         },
         clean,
         "warning: the art reader refuses the art section: Improper Vexeldraw Header; the "
         "chassis diagram shows as a placeholder\n"},
        {"a listing text without a listing the lookup finds",
         [](CatalogSource& source) {
             // Two blanks before dates= hide this listing from the lookup: the models rise to 2
             // while the checked listings stay at 1. As the third text it is reported under lift
             // support, and the warning prints the [[1]] of the name as a half sign.
             source.groups[0].makes[0].models.push_back(
                 {"Sedan [[1]]", {"", "", "<listing  dates=\"2004\">\n</listing>\n"}});
         },
         "loaded 1 groups, 1 makes, 2 models, 1 parts, 0 footnotes\n"
         "checked 1 listings: 0 failed; searched 1 parts: 0 failed\n",
         "warning: Passenger Cars | Alder | Sedan \xC2\xBD | lift support: no listing the lookup "
         "can find: each listing starts <listing dates=\"...\" (one blank before dates=)\n"},
        {"a group the lookup never offers",
         [](CatalogSource& source) {
             // The group is counted as loaded, with its make and model, although the lookup offers
             // only groups 0 to 2.
             source.groups.push_back({"Tractors", 5, {{"Birch", {{"Field", {"", "", ""}}}}}});
         },
         "loaded 2 groups, 2 makes, 2 models, 1 parts, 0 footnotes\n"
         "checked 1 listings: 0 failed; searched 1 parts: 0 failed\n",
         "warning: Tractors: group 5 is never shown: the lookup offers groups 0 Passenger Cars, "
         "1 Light Trucks and 2 Recreational Vehicles\n"},
    };
    for (const CatalogCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so that changes do not add up.
        CatalogSource source = CleanCatalogue();
        c.change(source);
        const fs::path catalog = root_ / "test.x87";
        WriteFile(catalog, BuildCatalogFile(source));
        const TarqResult check = RunTarq({"check", catalog.string()});
        EXPECT_EQ(check.out, c.out);
        EXPECT_EQ(check.err, c.warning);
        // A warning about a catalogue file gives status 1 even when the report shows no failures,
        // unlike a lint warning about a source directory.
        EXPECT_EQ(check.exitStatus, c.warning.empty() ? 0 : 1);
    }
}

} // namespace
} // namespace tarq::cli::testing
