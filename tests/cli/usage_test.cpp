/*
 * Runs the usage command on the fixture's catalogue and checks its JSON and text output, its error
 * messages and its exit status. Each test asks for parts chosen for one trait, such as a short bar
 * code or no listing at all. The last test first replaces the catalogue with one whose search
 * fails partway.
 */
#include "tests/cli/usage_catalog.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace tarq::cli::testing {
namespace {

namespace fs = std::filesystem;

TEST_F(UsageTest, PrintsTheRowsAsJson) {
    const TarqResult result = Usage({"1234", "--format", "json"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // The rows form one flat array in which a group heading comes before its entries. A range in
    // whole years leaves both months 0, while 3/1995-6/1998 sets them to 3 and 6. The catalogue's
    // single byte EB is expected as the UTF-8 pair C3 AB.
    const nlohmann::json expected = {
        {"part", "1234"},
        {"pc", "A1"},
        {"upc", "012345678905"},
        {"product_line", "Lumival Shock"},
        {"rows",
         {{{"group", "Passenger Cars"}},
          {{"make", "Alder"},
           {"model", "Coupe \xC2\xBD"},
           {"position", "B"},
           {"from", 1999},
           {"to", 2003},
           {"from_month", 0},
           {"to_month", 0}},
          {{"make", "Alder"},
           {"model", "Coupe \xC2\xBD"},
           {"position", "F"},
           {"from", 1995},
           {"to", 1998},
           {"from_month", 3},
           {"to_month", 6}},
          {{"make", "Citro\xC3\xABn"},
           {"model", ""},
           {"position", "F"},
           {"from", 2002},
           {"to", 2002},
           {"from_month", 0},
           {"to_month", 0}}}},
    };
    // Parsed objects compare equal whatever order their keys were printed in, so the order has to
    // be checked on the raw text.
    EXPECT_EQ(nlohmann::json::parse(result.out), expected);
    // The keys keep the order of the contract.
    EXPECT_LT(result.out.find("\"part\""), result.out.find("\"pc\""));
    EXPECT_LT(result.out.find("\"product_line\""), result.out.find("\"rows\""));

    // A bar code that is not 11 digits is shown without a check digit.
    const TarqResult shortCode = Usage({"1234A", "--format", "json"});
    ASSERT_EQ(shortCode.exitStatus, 0) << shortCode.err;
    EXPECT_EQ(nlohmann::json::parse(shortCode.out)["upc"], "0123");

    // Digits that sum to a multiple of ten take the check digit 0.
    const TarqResult zeroDigit = Usage({"1235", "--format", "json"});
    ASSERT_EQ(zeroDigit.exitStatus, 0) << zeroDigit.err;
    // Alternate digits from the first add up to 25, which counts three times; the others add up to
    // 25 once. 75 + 25 = 100, hence the final 0.
    EXPECT_EQ(nlohmann::json::parse(zeroDigit.out)["upc"], "012345678950");
}

TEST_F(UsageTest, PrintsTheRowsAsText) {
    const TarqResult result = Usage({"4321"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    // The check digit is 2: 3 * (0 + 3 + 1) + (4 + 2) = 18, two short of 20.
    EXPECT_EQ(result.out, "4321\nUPC: 043210000002\nSkander Gas-Charged Lift Support\n"
                          "Passenger Cars\n  Alder \xE2\x80\x94 Coupe \xC2\xBD\tHO\t2001\n");

    // A model without a name leaves the make alone, with no dash after it.
    const TarqResult unnamed = Usage({"1234"});
    ASSERT_EQ(unnamed.exitStatus, 0) << unnamed.err;
    EXPECT_NE(unnamed.out.find("\n  Citro\xC3\xABn\tF\t2002\n"), std::string::npos) << unnamed.out;

    const fs::path file = root_ / "usage.json";
    const TarqResult written = Usage({"4321", "--format", "json", "-o", file.string()});
    ASSERT_EQ(written.exitStatus, 0) << written.err;
    EXPECT_EQ(written.out, "");
    std::ifstream in(file, std::ios::binary);
    const nlohmann::json usage = nlohmann::json::parse(in);
    // Row 0 is the group heading, so the first entry is row 1.
    EXPECT_EQ(usage["rows"][1]["position"], "HO");
}

TEST_F(UsageTest, RejectsPartsThatCannotBeShown) {
    const TarqResult unused = Usage({"555"});
    EXPECT_EQ(unused.exitStatus, 1);
    EXPECT_EQ(unused.out, "");
    // This part is in the parts list but in no listing, and both formats must fail without
    // printing a partial result.
    EXPECT_EQ(unused.err, "Part 555 does not appear in any listings.\n");
    const TarqResult unusedJson = Usage({"555", "--format", "json"});
    EXPECT_EQ(unusedJson.exitStatus, 1);
    EXPECT_EQ(unusedJson.out, "");
    EXPECT_EQ(unusedJson.err, "Part 555 does not appear in any listings.\n");

    const TarqResult unknown = Usage({"9999"});
    EXPECT_EQ(unknown.exitStatus, 1);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(std::count(unknown.err.begin(), unknown.err.end(), '\n'), 1) << unknown.err;

    // Status 2 is for a malformed command line, unlike the 1 for a part that cannot be shown.
    EXPECT_EQ(Usage({"1234", "--format", "xml"}).exitStatus, 2);
    EXPECT_EQ(RunTarq({"usage", catalog_}).exitStatus, 2);
}

TEST_F(UsageTest, AFailedSearchPrintsTheRowsFoundAndTheDiagnostics) {
    // Pickup's text ends with a part element that no line feed closes.
    CatalogSource source = UsageSource();
    // The helper closes its listing with a line feed, so the unfinished element has to be appended
    // after it.
    source.groups[1].makes[0].models[0].listings[0] =
        UsageListing("2004", "<a loc=\"FRONT\">\n<p mg=\"1234\"/>\n") + "<p mg=\"1234\"/>";
    WriteCatalog(BuildCatalogFile(source));
    const TarqResult result = Usage({"1234", "--format", "json"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "HTARQlookup::NumListingLoc missing newline.\n");
    const nlohmann::json usage = nlohmann::json::parse(result.out);
    // Passenger Cars fills rows 0 to 3 with its heading and three entries, which puts the next
    // heading at 4.
    ASSERT_EQ(usage["rows"].size(), 7u);
    EXPECT_EQ(usage["rows"][4], (nlohmann::json{{"group", "Light Trucks"}}));
    EXPECT_EQ(usage["rows"][5]["position"], "F");
}

} // namespace
} // namespace tarq::cli::testing
