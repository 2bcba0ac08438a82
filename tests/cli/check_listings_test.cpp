#include "catalogue/catalog.h"
#include "catalogue/catalog_builder.h"
#include "catalogue/text_char_source.h"
#include "cli/listing_fonts.h"
#include "listing/listing_composer.h"
#include "listing/listing_sweep.h"
#include "lookup/htarq_lookup.h"
#include "lookup/usage_sweep.h"
#include "tests/cli/check_catalogue.h"
#include "tests/cli/run_tarq.h"
#include "tests/cli/scratch_files.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace tarq::cli {
namespace {

using testing::Catalogue;
using testing::kHaulerRide;
using testing::kHaulerSteering;
using testing::RunTarq;
using testing::TruncatedCatalogue;
using testing::UnsizedTextSource;

class CheckListingsTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove(path_); }

    std::string Write(const CatalogSource& source) {
        std::ofstream(path_, std::ios::binary) << BuildCatalogFile(source);
        return path_.string();
    }

private:
    std::filesystem::path path_ = std::filesystem::temp_directory_path() /
                                  ("tarq_check_listings_" + std::to_string(::getpid()) + ".x87");
};

TEST_F(CheckListingsTest, ReportsEachFailureOnItsOwnLineAndASummaryLast) {
    const auto result = RunTarq({"check", Write(Catalogue())});
    EXPECT_EQ(result.exitStatus, 1) << result.err;
    EXPECT_EQ(result.out,
              "loaded 2 groups, 2 makes, 3 models, 8 parts, 1 footnotes\n"
              "Passenger Cars | Fendrick | Brio \u00bd Ton | ride control | 2001 | Base: "
              "Part orphaned on left side: 3333\n"
              "Passenger Cars | Fendrick | Brio \u00bd Ton | ride control | 1990-92 | "
              "Coupe Convertible -- Exc. Sport & Touring: Unexpected p: mg=\"9999\" gen=0.\n"
              "part 3333: HTARQlookup::NumListCombine usage confusion.\n"
              "checked 7 listings: 2 failed; searched 7 parts: 1 failed\n");
    EXPECT_EQ(result.err, "");

    // The description reads as in the listing line that `tarq list` offers for it.
    const auto listed = RunTarq({"list", Write(Catalogue()), "0", "0", "1", "1"});
    EXPECT_EQ(listed.out, "0\t1990-92    Coupe Convertible -- Exc. Sport & Touring\n")
        << listed.err;
}

TEST_F(CheckListingsTest, PassesWhenEverythingComposesAndIsFound) {
    CatalogSource source = Catalogue();
    source.groups[0].makes[0].models.pop_back(); // Brio
    const auto result = RunTarq({"check", Write(source)});
    EXPECT_EQ(result.exitStatus, 0) << result.out;
    EXPECT_EQ(result.out, "loaded 2 groups, 2 makes, 2 models, 8 parts, 1 footnotes\n"
                          "checked 5 listings: 0 failed; searched 7 parts: 0 failed\n");
}

// A text line of thousands of characters lays out wider than 32-bit page units reach: check
// counts the listing as failed with one line, and show refuses it with the same line, for a
// long model name (the title), a long description and a long OEM text alike.
TEST_F(CheckListingsTest, RefusesAListingTooLargeForAPage) {
    const std::string longText(12000, 'W');
    struct Case {
        const char* what;
        std::string model;
        std::string ride;
        int failed; // the title is on the steering listing too
    };
    const std::vector<Case> cases = {
        {"model name", longText, kHaulerRide, 2},
        {"description", "Hauler",
         "<listing dates=\"2004-2006\" d=\"" + longText +
             "\">\n<a loc=\"FRONT\">\n"
             "<p mg=\"1234\"/>\n</a>\n<a loc=\"REAR\">\n<p mg=\"1234\"/>\n</a>\n</listing>\n",
         1},
        {"OEM text", "Hauler",
         "<listing dates=\"2004-2006\" d=\"4WD\">\n<a loc=\"FRONT\">\n"
         "<p mg=\"1234\" oe=\"" +
             longText +
             "\"/>\n</a>\n<a loc=\"REAR\">\n<p mg=\"1234\"/>\n"
             "</a>\n</listing>\n",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CatalogSource source = Catalogue();
        source.groups[0].makes[0].models.pop_back(); // Brio
        source.groups[1].makes[0].models[0] = {c.model, {c.ride, kHaulerSteering, ""}};
        const std::string path = Write(source);
        const auto check = RunTarq({"check", path});
        EXPECT_EQ(check.exitStatus, 1) << check.err;
        const std::string failure = std::string(": ") + std::string(kListingTooLarge) + "\n";
        const std::size_t line = check.out.find("\nLight Trucks | Marlow | ");
        ASSERT_NE(line, std::string::npos) << check.out.substr(0, 300);
        const std::size_t end = check.out.find('\n', line + 1);
        EXPECT_EQ(check.out.substr(end - failure.size() + 1, failure.size()), failure);
        EXPECT_TRUE(check.out.ends_with("checked 5 listings: " + std::to_string(c.failed) +
                                        " failed; searched 7 parts: 0 failed\n"))
            << check.out.substr(end);

        const auto show = RunTarq({"show", path, "1", "0", "0", "0", "0"});
        EXPECT_EQ(show.exitStatus, 1);
        EXPECT_EQ(show.out, "");
        EXPECT_EQ(show.err, std::string(kListingTooLarge) + "\n");
    }
}

// The bundled sample catalogue: every listing composes and every part's search succeeds.
TEST(SampleCheckTest, SampleCatalogueHasNoFailures) {
    const std::filesystem::path sample = cli::testing::SampleSourceDirectory();
    const std::filesystem::path packed =
        std::filesystem::temp_directory_path() /
        ("tarq_sample_check_" + std::to_string(::getpid()) + ".x87");
    const auto pack = RunTarq({"pack", sample.string(), "-o", packed.string()});
    ASSERT_EQ(pack.exitStatus, 0) << pack.err;
    const auto result = RunTarq({"check", packed.string()});
    std::filesystem::remove(packed);
    EXPECT_EQ(result.exitStatus, 0) << result.out << result.err;
    const std::string last = result.out.substr(result.out.rfind('\n', result.out.size() - 2) + 1);
    EXPECT_NE(last.find(" listings: 0 failed; searched "), std::string::npos) << last;
    EXPECT_TRUE(last.ends_with(" parts: 0 failed\n")) << last;
}

// A listing text that cannot be read is one failed listing, with the reader's message.
TEST(ListingSweepTest, CountsAnUnreadableListingTextAsOneFailedListing) {
    std::string reason;
    ASSERT_TRUE(LoadListingFonts(reason)) << reason;
    const std::string file = TruncatedCatalogue();
    UnsizedTextSource input(file);
    std::ostringstream diagnostics;
    Catalog catalog(&input, &diagnostics);
    ASSERT_TRUE(catalog.Load()) << diagnostics.str();

    const ListingTemplates templates;
    const ListingSweepResult result = SweepListings(catalog, templates);
    EXPECT_EQ(result.listings, 7);
    ASSERT_EQ(result.failures.size(), 3u);
    EXPECT_EQ(result.failures[2].rfind("Light Trucks | Marlow | Hauler | steering stabilizer |  | "
                                       ": Error reading ",
                                       0),
              0u)
        << result.failures[2];
}

// The sweep finds every part's uses in one pass over the texts; each part must get exactly
// the rows and the result of its own usage search, also when a listing text cannot be read
// and every search of its product group stops there.
TEST(UsageSweepTest, GivesEveryPartWhatItsOwnSearchGives) {
    struct Case {
        const char* name;
        std::string file;
        int withRows;
        int failed;
    };
    const std::vector<Case> cases = {
        {"whole", BuildCatalogFile(Catalogue()), 6, 1},
        {"cut off in the steering listings", TruncatedCatalogue(), 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnsizedTextSource input(c.file);
        std::ostringstream diagnostics;
        Catalog catalog(&input, &diagnostics);
        ASSERT_TRUE(catalog.Load()) << diagnostics.str();

        const std::vector<PartUsage> swept = SweepUsage(catalog);
        ASSERT_EQ(swept.size(), 7u) << "every part with a bar code, and only those";
        int withRows = 0;
        int failed = 0;
        for (const PartUsage& usage : swept) {
            SCOPED_TRACE(usage.part->MG);
            HTARQlookup session(catalog);
            diagnostics.str("");
            const bool found = session.FindUsage(*usage.part);
            EXPECT_EQ(usage.found, found);
            EXPECT_EQ(usage.diagnostic + (found ? "" : "\n"), diagnostics.str());
            EXPECT_EQ(usage.rows, session.listings());
            withRows += usage.rows.empty() ? 0 : 1;
            failed += usage.found ? 0 : 1;
        }
        // 9000 is in no listing; 3333 does not combine; SC8001 is only in the steering text.
        EXPECT_EQ(withRows, c.withRows);
        EXPECT_EQ(failed, c.failed);
    }
}

} // namespace
} // namespace tarq::cli
