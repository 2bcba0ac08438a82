// What a parts-counter user relies on across the commands, on the bundled sample catalogue:
// a part shown in a vehicle's listing is found by the numerical listing for that vehicle, and
// every vehicle the numerical listing names shows the part; a catalogue author's added part
// shows in both after unpack, edit and pack.
#include "catalogue/catalog.h"
#include "cli/catalog_file.h"
#include "cli/listing_fonts.h"
#include "cli/show_format.h"
#include "listing/chosen_listing.h"
#include "listing/listing_composer.h"
#include "listing/listing_sweep.h"
#include "lookup/htarq_lookup.h"
#include "lookup/usage_rows.h"
#include "tests/cli/run_tarq.h"
#include "tests/cli/scratch_files.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tarq::cli::testing {
namespace {

namespace fs = std::filesystem;

// A scratch directory holding the sample packed into HTARQ.x87.
class PackedSample : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = MakeScratchDirectory("tarq_user_qa");
        ASSERT_FALSE(root_.empty());
        catalog_ = root_ / "HTARQ.x87";
        const TarqResult pack =
            RunTarq({"pack", SampleSourceDirectory().string(), "-o", catalog_.string()});
        ASSERT_EQ(pack.exitStatus, 0) << pack.err;
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    fs::path catalog_;
};

// One listing as the lookup offers it, with the parts its cells show.
struct ShownListing {
    std::int32_t make = 0; // name offsets in the names block, as the usage rows hold them
    std::int32_t model = 0;
    int productGroup = 0;
    ListingDates dates;
    std::set<std::string> front;
    std::set<std::string> rear;
    std::vector<std::string> headings; // labels of the heading rows, front then rear
    std::string where;                 // for messages
};

std::int32_t NameOffset(const Catalog& catalog, const LookupList& list) {
    return static_cast<std::int32_t>(list.names[list.chosen] - catalog.names().data());
}

void CollectParts(const nlohmann::ordered_json& rows, std::set<std::string>& parts) {
    for (const auto& row : rows)
        for (const char* side : {"left", "right"})
            if (!row[side].is_null() && row[side]["generic"] == 0)
                parts.insert(row[side]["part"].get<std::string>());
}

// Heading rows (unit, kit section and pair headings) have row kind 2.
void CollectHeadings(const nlohmann::ordered_json& rows, std::vector<std::string>& headings) {
    for (const auto& row : rows)
        if (row["kind"] == 2)
            headings.push_back(row["label"].get<std::string>());
}

// Composes the chosen listing as `tarq show` does and records what it shows.
bool ComposeChosen(Catalog& catalog, HTARQlookup& lookup, const ListingTemplates& templates,
                   ShownListing& shown) {
    const ChosenListing& chosen = lookup.chosenListings()[lookup.chosenListing()];
    ListingComposer composer(&templates.For(lookup.productGroup()));
    if (!ComposeChosenListing(catalog, lookup, composer))
        return false;
    shown.make = NameOffset(catalog, lookup.makes());
    shown.model = NameOffset(catalog, lookup.models());
    shown.productGroup = lookup.productGroup();
    shown.dates = lookup.ListingDatesOf(chosen.number);
    const nlohmann::ordered_json json = ListingJson(composer);
    CollectParts(json["front"], shown.front);
    CollectParts(json["rear"], shown.rear);
    CollectHeadings(json["front"], shown.headings);
    CollectHeadings(json["rear"], shown.headings);
    return true;
}

// Every listing of every model the lookup offers, for ride control, steering stabilizers and
// lift supports, walked as the wizard walks them.
std::vector<ShownListing> ShowEveryListing(CatalogFile& file) {
    Catalog& catalog = file.catalog();
    std::vector<ShownListing> all;
    const ListingTemplates templates;
    struct Lookup {
        bool lift;
        bool steering;
    };
    for (const Lookup& kind : {Lookup{false, false}, Lookup{false, true}, Lookup{true, false}}) {
        const bool lift = kind.lift;
        const bool steering = kind.steering;
        for (int group = 0; group < 3; ++group) {
            HTARQlookup lookup(catalog);
            if (!lookup.SetCategory(group, lift))
                continue;
            for (int make = 0; make < static_cast<int>(lookup.makes().names.size()); ++make) {
                EXPECT_TRUE(lookup.SetMake(make, steering));
                for (int model = 0; model < static_cast<int>(lookup.models().names.size());
                     ++model) {
                    EXPECT_TRUE(lookup.SetModel(model) && lookup.LoadYears());
                    for (int years = 0; years < static_cast<int>(lookup.yearRanges().size());
                         ++years) {
                        EXPECT_TRUE(lookup.SetYears(years));
                        for (int listing = 0;
                             listing < static_cast<int>(lookup.chosenListings().size());
                             ++listing) {
                            ShownListing shown;
                            shown.where = std::to_string(group) + " " + std::to_string(make) + " " +
                                          std::to_string(model) + " " + std::to_string(years) +
                                          " " + std::to_string(listing) +
                                          (lift       ? " --lift"
                                           : steering ? " --steering"
                                                      : "");
                            EXPECT_TRUE(lookup.SetListing(listing) &&
                                        ComposeChosen(catalog, lookup, templates, shown))
                                << shown.where << ": " << file.diagnostics();
                            all.push_back(shown);
                        }
                    }
                }
            }
        }
    }
    return all;
}

bool YearsOverlap(const ListingDates& a, const ListingDates& b) {
    return a.fromYear <= b.toYear && a.toYear >= b.fromYear;
}

// For ride control the usage entry's end code must cover the section the part stands in.
bool EndMatches(const ShownListing& shown, const std::string& part, std::int32_t code) {
    if (shown.productGroup != 0)
        return true;
    return code == 'B' || (code == 'F' && shown.front.contains(part)) ||
           (code == 'R' && shown.rear.contains(part));
}

TEST_F(PackedSample, NumericalListingAndVehicleListingsAgree) {
    std::string reason;
    ASSERT_TRUE(LoadListingFonts(reason)) << reason;
    CatalogFile file;
    ASSERT_TRUE(file.Open(catalog_.string(), reason)) << reason;
    ASSERT_TRUE(file.Load()) << file.diagnostics();
    Catalog& catalog = file.catalog();

    const std::vector<ShownListing> listings = ShowEveryListing(file);
    ASSERT_GT(listings.size(), 300u);

    std::map<std::string, UsageRows> usage;
    for (const Part& part : catalog.partsList()) {
        if (part.generic != 0 || part.BC.empty())
            continue;
        HTARQlookup session(catalog);
        ASSERT_TRUE(session.FindUsage(part)) << part.MG << ": " << file.diagnostics();
        usage[part.MG] = session.listings();
    }

    // Shown in a listing: the numerical listing names that vehicle, years and end.
    int checked = 0;
    for (const ShownListing& shown : listings) {
        std::set<std::string> parts = shown.front;
        parts.insert(shown.rear.begin(), shown.rear.end());
        for (const std::string& part : parts) {
            const auto found = usage.find(part);
            if (found == usage.end())
                continue; // no bar code: never in a numerical listing
            bool named = false;
            const UsageRows& rows = found->second;
            for (std::size_t i = 0; i + 1 < rows.size() && !named; ++i) {
                if (IsHeadingRow(rows[i]))
                    continue;
                const ListingDates& vehicle = rows[i];
                const ListingDates& years = rows[++i];
                named = MakeNameOffset(vehicle) == shown.make &&
                        ModelNameOffset(vehicle) == shown.model &&
                        (shown.dates.toYear == 0 || YearsOverlap(years, shown.dates)) &&
                        EndMatches(shown, part, PositionCode(vehicle));
            }
            EXPECT_TRUE(named) << part << " shown by tarq show " << shown.where;
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);

    // Named by the numerical listing: some listing of that vehicle and years shows the part.
    for (const auto& [part, rows] : usage) {
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            if (IsHeadingRow(rows[i]))
                continue;
            const ListingDates& vehicle = rows[i];
            const ListingDates& years = rows[++i];
            bool shows = false;
            for (const ShownListing& shown : listings)
                shows = shows || (shown.make == MakeNameOffset(vehicle) &&
                                  shown.model == ModelNameOffset(vehicle) &&
                                  (shown.front.contains(part) || shown.rear.contains(part)) &&
                                  (shown.dates.toYear == 0 || YearsOverlap(years, shown.dates)));
            EXPECT_TRUE(shows) << part << " from " << years.fromYear << " to " << years.toYear;
        }
    }
}

// A ride-control page's kit section starts with its mounting or boot kit and is headed as a
// kit section; a miscellaneous part or a generic entry of a kit-like line placed first would
// head it as for steering stabilizers, which no real page of ride control does.
TEST_F(PackedSample, RideControlKitSectionsAreHeadedAsKits) {
    std::string reason;
    ASSERT_TRUE(LoadListingFonts(reason)) << reason;
    CatalogFile file;
    ASSERT_TRUE(file.Open(catalog_.string(), reason)) << reason;
    ASSERT_TRUE(file.Load()) << file.diagnostics();

    int kitSections = 0;
    for (const ShownListing& shown : ShowEveryListing(file)) {
        if (shown.productGroup != 0)
            continue;
        for (const std::string& heading : shown.headings) {
            kitSections += heading == "FENDRA";
            EXPECT_NE(heading, "STREERING STABILIZER") << "tarq show " << shown.where;
            EXPECT_NE(heading, "SKANDER SUPPORT") << "tarq show " << shown.where;
        }
    }
    EXPECT_GT(kitSections, 20);
}

// The first line of `text` that starts with `prefix`, and where the line after it begins.
std::size_t AfterLineStartingWith(const std::string& text, const std::string& prefix) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            return std::string::npos;
        if (text.compare(at, prefix.size(), prefix) == 0)
            return end + 1;
        at = end + 1;
    }
    return std::string::npos;
}

// The text of line `index` of a `tarq list` answer, without its index and tab.
std::string ListedName(const std::string& out, int index) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(std::to_string(index) + "\t", 0) == 0)
            return line.substr(line.find('\t') + 1);
    return "";
}

TEST_F(PackedSample, AnAuthorsAddedPartShowsInTheListingAndTheNumericalListing) {
    const fs::path sources = root_ / "sources";
    const TarqResult unpack = RunTarq({"unpack", catalog_.string(), "-o", sources.string()});
    ASSERT_EQ(unpack.exitStatus, 0) << unpack.err;

    // The first model's ride-control listing text; its first listing element is the one the
    // lookup offers first, and the part goes into its first rear application.
    const std::string tree = ReadFile(sources / "vehicles.txt");
    const std::size_t ride = tree.find("ride ");
    ASSERT_NE(ride, std::string::npos);
    const fs::path listing =
        sources / tree.substr(ride + 5, tree.find_first_of("\r\n", ride) - ride - 5);
    std::string text = ReadFile(listing);
    const std::size_t insert = AfterLineStartingWith(text, "<a loc=\"REAR\"");
    ASSERT_NE(insert, std::string::npos) << listing;
    const std::string lineEnd = text[insert - 2] == '\r' ? "\r\n" : "\n";
    const std::string added = "KV46004";
    ASSERT_EQ(text.find("\"" + added + "\""), std::string::npos);
    text.insert(insert, "<p mg=\"" + added + "\" fn=\"f5\"/>" + lineEnd);
    WriteFile(listing, text);

    const fs::path edited = root_ / "edited.x87";
    const TarqResult pack = RunTarq({"pack", sources.string(), "-o", edited.string()});
    ASSERT_EQ(pack.exitStatus, 0) << pack.err;
    const TarqResult check = RunTarq({"check", edited.string()});
    EXPECT_EQ(check.exitStatus, 0) << check.out;

    const TarqResult show =
        RunTarq({"show", edited.string(), "0", "0", "0", "0", "0", "--format", "json"});
    ASSERT_EQ(show.exitStatus, 0) << show.err;
    const nlohmann::json page = nlohmann::json::parse(show.out);
    bool inRear = false;
    for (const auto& row : page["rear"])
        inRear = inRear || (!row["left"].is_null() && row["left"]["part"] == added &&
                            !row["right"].is_null() && row["right"]["part"] == added &&
                            row["left"]["footnotes"] == nlohmann::json::array({"5"}));
    EXPECT_TRUE(inRear) << show.out;
    bool noted = false;
    for (const auto& note : page["notes"])
        noted = noted || note["code"] == "5";
    EXPECT_TRUE(noted) << show.out;

    const std::string make = ListedName(RunTarq({"list", edited.string(), "0"}).out, 0);
    const std::string model = ListedName(RunTarq({"list", edited.string(), "0", "0"}).out, 0);
    const TarqResult usage = RunTarq({"usage", edited.string(), added, "--format", "json"});
    ASSERT_EQ(usage.exitStatus, 0) << usage.err;
    bool named = false;
    const nlohmann::json numerical = nlohmann::json::parse(usage.out);
    for (const auto& row : numerical["rows"])
        named = named || (row.contains("make") && row["make"] == make && row["model"] == model &&
                          row["position"] == "R");
    EXPECT_TRUE(named) << make << " / " << model << "\n" << usage.out;
}

} // namespace
} // namespace tarq::cli::testing
