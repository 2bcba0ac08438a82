/*
 * Checks the packed sample catalogue from two sides: the source structure read back from the
 * packed file, and what `tarq` commands answer about it. The fixture packs the sample afresh for
 * each test into its own scratch folder and parses the result into `source_`. The content tests
 * walk the groups, makes and models there and scan the listing markup as plain text, line by line
 * or by substring, so they depend on how that markup is laid out. What they find is compared with
 * expected amounts or put to a `tarq` run whose JSON must agree.
 */
#include "catalogue/catalog_builder.h"
#include "cli/catalog_file.h"
#include "cli/listing_fonts.h"
#include "cli/source_dir.h"
#include "listing/unit_heading_table.h"
#include "platform/windows1252.h"
#include "tests/cli/run_tarq.h"
#include "tests/cli/scratch_files.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tarq::cli::testing {
namespace {

namespace fs = std::filesystem;

std::size_t CountOf(const std::string& text, const std::string& needle) {
    std::size_t count = 0;
    // The search resumes one character after each hit, not after the whole needle, so overlapping
    // occurrences count too: "aa" occurs twice in "aaa".
    for (std::size_t at = text.find(needle); at != std::string::npos;
         at = text.find(needle, at + 1))
        ++count;
    return count;
}

// The parts of one ride-control listing element by end, read from the `a` lines as the usage
// search reads them; parts under a side-specific block or with their own `loc` are left out,
// since they do not make a use at both ends.
struct ElementEnds {
    std::string dates;
    std::set<std::string> front;
    std::set<std::string> rear;
};

// An absent attribute and an empty one both give "", and the callers treat them alike.
std::string AttributeOf(const std::string& line, const std::string& name) {
    // The leading space makes the name match whole, so a longer attribute name that merely ends in
    // `name` is not taken for it.
    const std::string start = " " + name + "=\"";
    const std::size_t at = line.find(start);
    if (at == std::string::npos)
        return "";
    // For `mg` in `<p mg="31116">` the match is at 2 and `start` has 5 characters, so the value
    // begins at 7; the closing quote at 12 gives a length of 5.
    const std::size_t value = at + start.size();
    return line.substr(value, line.find('"', value) - value);
}

// Goes through the text once, keeping the end and side of the latest `a` line as state for the `p`
// lines after it. Tags are recognised only at the very start of a line.
std::vector<ElementEnds> RideElements(const std::string& text) {
    std::vector<ElementEnds> elements;
    std::string end;
    bool oneSide = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("<listing ", 0) == 0)
            elements.push_back({AttributeOf(line, "dates"), {}, {}});
        else if (line.rfind("<a", 0) == 0) {
            // Both values hold until the next `a` line. One without `loc` sets `end` to "", and
            // the parts under it then go to neither set.
            end = AttributeOf(line, "loc");
            oneSide = !AttributeOf(line, "side").empty();
        } else if (line.rfind("<p mg=", 0) == 0 && !elements.empty() && !oneSide &&
                   AttributeOf(line, "loc").empty()) {
            // The sets drop repeats, so a part listed in several rows of one end counts once.
            const std::string part = AttributeOf(line, "mg");
            if (end == "FRONT")
                elements.back().front.insert(part);
            else if (end == "REAR")
                elements.back().rear.insert(part);
        }
    }
    return elements;
}

// A part of `front` that `rear` holds too, or "".
std::string Shared(const std::set<std::string>& front, const std::set<std::string>& rear) {
    // A set iterates in sorted order, so with several shared parts the result is the first by
    // string order, the same on every run.
    for (const std::string& part : front)
        if (rear.contains(part))
            return part;
    return "";
}

// A vehicle and a part that the numerical listing must show at both ends.
struct BothEnds {
    std::string make;
    std::string model;
    std::string part;
};

class SampleTest : public ::testing::Test {
protected:
    // Runs before every test, so a test may write into `root_` without affecting the others. A
    // failed assertion here skips the test body, but TearDown still removes the folder.
    void SetUp() override {
        root_ = MakeScratchDirectory("tarq_sample");
        // An empty path means the folder could not be made; going on would place the catalogue
        // relative to the working directory.
        ASSERT_FALSE(root_.empty());
        catalog_ = root_ / "HTARQ.x87";
        TarqResult pack =
            RunTarq({"pack", SampleSourceDirectory().string(), "-o", catalog_.string()});
        ASSERT_EQ(pack.exitStatus, 0) << pack.err;
        EXPECT_EQ(pack.err, "") << "the sample draws no warning";
        std::string error;
        // Parsed straight from the file's bytes, so `source_` shows what was stored in the pack
        // and not what the source directory holds.
        ASSERT_TRUE(ReadCatalogFile(ReadFile(catalog_), source_, error)) << error;
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    fs::path catalog_;
    CatalogSource source_;
};

TEST_F(SampleTest, UnpackThenPackGivesTheSameFile) {
    const fs::path unpacked = root_ / "unpacked";
    TarqResult unpack = RunTarq({"unpack", catalog_.string(), "-o", unpacked.string()});
    ASSERT_EQ(unpack.exitStatus, 0) << unpack.err;
    const fs::path again = root_ / "again.x87";
    TarqResult pack = RunTarq({"pack", unpacked.string(), "-o", again.string()});
    ASSERT_EQ(pack.exitStatus, 0) << pack.err;
    // The second pack reads only the unpacked folder, so equal bytes show that unpacking kept
    // everything that goes into the file, order included.
    EXPECT_EQ(ReadFile(again), ReadFile(catalog_));
}

TEST_F(SampleTest, CheckFindsNoFault) {
    TarqResult check = RunTarq({"check", catalog_.string()});
    EXPECT_EQ(check.exitStatus, 0) << check.out << check.err;
}

// The sample is what a new user looks up first: every vehicle group, wizard skipping (a
// group with one make, makes with one model) and enough listings of each product group.
TEST_F(SampleTest, CoversEveryGroupAndProductGroup) {
    std::set<int> numbers;
    std::size_t makes = 0;
    std::size_t models = 0;
    // Indexed by product group; index 0 is the ride-control markup that the tests below read in
    // detail.
    std::size_t listings[3] = {0, 0, 0};
    bool singleMakeGroup = false;
    bool singleModelMake = false;
    bool crossReference = false;
    for (const GroupSource& group : source_.groups) {
        numbers.insert(group.number);
        singleMakeGroup = singleMakeGroup || group.makes.size() == 1;
        makes += group.makes.size();
        for (const MakeSource& make : group.makes) {
            singleModelMake = singleModelMake || make.models.size() == 1;
            crossReference = crossReference || make.name.find(" (Also See ") != std::string::npos;
            models += make.models.size();
            for (const ModelSource& model : make.models)
                for (std::size_t g = 0; g < 3; ++g)
                    listings[g] += CountOf(model.listings[g], "<listing dates=");
        }
    }
    // Compares the whole set, so a further group number fails the test just as a lacking one does.
    EXPECT_EQ(numbers, (std::set<int>{0, 1, 2}));
    EXPECT_GE(makes, 12u);
    EXPECT_GE(models, 80u);
    // The minimum applies to the sum of the three product groups; the two lines after it only make
    // sure that neither of the other groups is empty.
    EXPECT_GE(listings[0] + listings[1] + listings[2], 300u);
    EXPECT_GT(listings[1], 0u);
    EXPECT_GT(listings[2], 0u);
    EXPECT_TRUE(singleMakeGroup);
    EXPECT_TRUE(singleModelMake);
    EXPECT_TRUE(crossReference);
}

// Both ways a part comes to be used at both ends of one vehicle occur in the sample, and the
// numerical listing joins each into one "B" row: front and rear units in one listing, and the
// front of one listing with the rear of another listing of the same years.
TEST_F(SampleTest, NumericalListingShowsPartsUsedAtBothEnds) {
    // The numerical listing names vehicles in display form, inline codes expanded.
    CatalogFile file;
    std::string error;
    ASSERT_TRUE(file.Open(catalog_.string(), error)) << error;
    ASSERT_TRUE(file.Load()) << file.diagnostics();
    // Names in `source_` are Windows-1252 with inline codes, while the JSON holds UTF-8. Without
    // both conversions a name with a code or an accented letter would never equal the one in a
    // row.
    const auto shown = [&file](const std::string& name) {
        return Windows1252ToUtf8(file.catalog().PlainText(name));
    };
    std::vector<BothEnds> oneListing;
    std::vector<BothEnds> twoListings;
    for (const GroupSource& group : source_.groups) {
        for (const MakeSource& make : group.makes) {
            for (const ModelSource& model : make.models) {
                const std::vector<ElementEnds> elements = RideElements(model.listings[0]);
                for (std::size_t k = 0; k < elements.size(); ++k) {
                    const BothEnds vehicle{shown(make.name), shown(model.name), ""};
                    std::string part = Shared(elements[k].front, elements[k].rear);
                    if (!part.empty())
                        oneListing.push_back({vehicle.make, vehicle.model, part});
                    // Only neighbouring listings with the same `dates` text are paired. The first
                    // listing has none before it, and `k - 1` would wrap around there.
                    if (k == 0 || elements[k].dates != elements[k - 1].dates)
                        continue;
                    // Takes the front of the earlier listing with the rear of the later one; the
                    // opposite pairing is not looked for.
                    part = Shared(elements[k - 1].front, elements[k].rear);
                    if (!part.empty())
                        twoListings.push_back({vehicle.make, vehicle.model, part});
                }
            }
        }
    }
    // These minimums also keep the loop below from passing with nothing to check.
    ASSERT_GE(oneListing.size(), 3u);
    ASSERT_GE(twoListings.size(), 3u);

    std::vector<BothEnds> all = oneListing;
    all.insert(all.end(), twoListings.begin(), twoListings.end());
    for (const BothEnds& use : all) {
        const TarqResult usage =
            RunTarq({"usage", catalog_.string(), use.part, "--format", "json"});
        ASSERT_EQ(usage.exitStatus, 0) << usage.err;
        const nlohmann::json numerical = nlohmann::json::parse(usage.out);
        // Gathers the position of each row for this vehicle, since one part can have several. Rows
        // without a "make" are passed over first, because reading a missing key of a const JSON
        // object is not allowed.
        std::vector<std::string> positions;
        for (const auto& row : numerical["rows"])
            if (row.contains("make") && row["make"] == use.make && row["model"] == use.model)
                positions.push_back(row["position"].get<std::string>());
        // One "B" row is enough; rows for a single end may stand beside it.
        EXPECT_NE(std::find(positions.begin(), positions.end(), "B"), positions.end())
            << use.part << " on " << use.make << " " << use.model << "\n"
            << usage.out;
    }
}

TEST_F(SampleTest, StoresTheChassisArtAsTheArtSection) {
    const fs::path art = SampleSourceDirectory() / "art" / "chassis_blk.eps";
    // ReadFile gives an empty string for a missing file, which would equal an empty art section,
    // so the file's existence is checked first.
    ASSERT_TRUE(fs::exists(art));
    EXPECT_EQ(source_.art, ReadFile(art));
}

TEST_F(SampleTest, HeaderCarriesTheCataloguePartsAndFootnotes) {
    const std::string& header = source_.header;
    // Cuts off the header's opening tag, so an attribute of the same name further down cannot
    // satisfy the checks on `start`.
    const std::string start = header.substr(0, header.find('>'));
    EXPECT_NE(start.find(" catalog=\""), std::string::npos);
    EXPECT_NE(start.find(" modified=\""), std::string::npos);
    const std::size_t effective = start.find(" effective=\"");
    ASSERT_NE(effective, std::string::npos);
    // The two dates share one attribute with a tab between them, so the tab is searched for from
    // that attribute on.
    EXPECT_NE(start.find('\t', effective), std::string::npos) << "US and Canadian dates";

    EXPECT_EQ(CountOf(header, "<line PD="), 45u);
    // Takes each `generic=` as marking one part and counts the rest: 650 parts with 40 marked
    // would leave 610.
    EXPECT_GE(CountOf(header, "<part MG=") - CountOf(header, " generic="), 600u);
    EXPECT_GE(CountOf(header, "<fn ref="), 40u);
    EXPECT_NE(header.find(">One unit required per vehicle.</fn>"), std::string::npos);
    // Each reference keeps its closing quote, so "fSQ" is not satisfied by "fSQ.99.SQ".
    for (const char* ref : {"\"f0Q1\"", "\"fDOT_FOUR\"", "\"fDOT_ONE\"", "\"fDOT_TWO\"", "\"fEQQ\"",
                            "\"fQQ\"", "\"fSQ\"", "\"fSQ.99.SQ\"", "\"fTS01\""})
        EXPECT_NE(header.find(std::string("<fn ref=") + ref), std::string::npos) << ref;
}

// What a full-size catalogue has: long listings with many notes, long names, extra pairs
// together with superseding rows and kits, and every unit text of the unit heading table.
TEST_F(SampleTest, HasWhatAFullSizeCatalogueHas) {
    struct Listing {
        const char* name;
        std::vector<std::string> selection; // GROUP MAKE MODEL YEARS LISTING
    };
    // The order matters: the checks below take the sedan as `shown[0]` and the extra pairs as
    // `shown[1]`. The truck is held only to the row count.
    const Listing listings[] = {
        {"Halloran Coachworks sedan", {"0", "6", "0", "0", "0"}},
        {"Halloran Coachworks extra pairs", {"0", "6", "0", "1", "0"}},
        {"Halloran Commercial truck", {"1", "5", "0", "0", "0"}},
    };
    std::vector<nlohmann::json> shown;
    for (const Listing& listing : listings) {
        SCOPED_TRACE(listing.name);
        std::vector<std::string> arguments = {"show", catalog_.string()};
        arguments.insert(arguments.end(), listing.selection.begin(), listing.selection.end());
        arguments.insert(arguments.end(), {"--format", "json"});
        const TarqResult show = RunTarq(arguments);
        ASSERT_EQ(show.exitStatus, 0) << show.err;
        shown.push_back(nlohmann::json::parse(show.out));
        // Counts the rows of both ends together, so one end may be short if the other makes up for
        // it.
        const std::size_t rows = shown.back()["front"].size() + shown.back()["rear"].size();
        EXPECT_GE(rows, 30u);
        EXPECT_LE(rows, 50u);
    }

    const nlohmann::json& sedan = shown[0];
    EXPECT_GT(sedan["title"][0].get<std::string>().size(), 60u) << sedan["title"];
    EXPECT_GE(sedan["title"].size(), 3u) << "the description wraps: " << sedan["title"];
    EXPECT_GT(sedan["notes"].size(), 4u);
    // Each comparison adds 0 or 1, so this counts the notes of more than 150 bytes.
    std::size_t longNotes = 0;
    for (const auto& note : sedan["notes"])
        longNotes += note["text"].get<std::string>().size() > 150;
    EXPECT_GE(longNotes, 2u) << "notes long enough to wrap";

    const nlohmann::json& extra = shown[1];
    // Each flag stays true once set, so the three features may be in different rows and at either
    // end.
    bool secondPair = false;
    bool superseding = false;
    bool kit = false;
    for (const char* end : {"front", "rear"}) {
        for (const auto& row : extra[end]) {
            secondPair = secondPair || row["label"] == "(Second Pair)";
            superseding = superseding || (!row["left"].is_null() && !row["left"].empty() &&
                                          !row["left"]["superseded_by"].is_null());
            kit = kit || row["label"] == "Mounting Kit";
        }
    }
    EXPECT_TRUE(secondPair);
    EXPECT_TRUE(superseding);
    EXPECT_TRUE(kit);

    // The unit texts of the sample, each looked up in the table: distinct entries found.
    std::string reason;
    ASSERT_TRUE(LoadListingFonts(reason)) << reason;
    // Holds addresses of table entries, so different texts that lead to the same entry count once.
    std::set<const RowHeading*> headings;
    for (const GroupSource& group : source_.groups) {
        for (const MakeSource& make : group.makes) {
            for (const ModelSource& model : make.models) {
                const std::string& ride = model.listings[0];
                for (std::size_t at = ride.find("<a u=\""); at != std::string::npos;
                     at = ride.find("<a u=\"", at + 1)) {
                    // Skips the six characters of `<a u="` to reach the unit text.
                    const std::size_t start = at + 6;
                    std::string unit = ride.substr(start, ride.find('"', start) - start);
                    // The markup escapes the ampersand, the table is searched with the plain
                    // character. Resuming after the replaced `&` decodes each escape once:
                    // "&amp;amp;" becomes "&amp;" and stays so.
                    for (std::size_t amp = unit.find("&amp;"); amp != std::string::npos;
                         amp = unit.find("&amp;", amp + 1))
                        unit.replace(amp, 5, "&");
                    // A text without an entry is passed over here; the exact count below notices
                    // an entry that no text reached.
                    if (RowHeading* heading = UnitHeadingTable::Instance().Find(unit))
                        headings.insert(heading);
                }
            }
        }
    }
    EXPECT_EQ(headings.size(), 36u) << "every entry of the unit heading table";
}

} // namespace
} // namespace tarq::cli::testing
