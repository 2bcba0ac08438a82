// Listings put together at random from the pieces of the listing syntax: each composes, or
// stops with exactly one line, and the rows it keeps hold together.

#include "tests/listing/listing_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace tarq::testing {
namespace {

class RandomListing {
public:
    explicit RandomListing(std::uint32_t seed) : random_(seed) {}

    std::string Make() {
        std::string text = "<listing" + Attribute("extra", {"Front", "Rear", "Front Rear"}) +
                           Attribute("reduction", {"sectional", "none", "normal"}) + ">";
        for (int a = Below(7); a > 0; --a) {
            text += "<a" + Attribute("u", kUnitTexts) +
                    Attribute("loc", {"FRONT", "REAR", "FRONT", "REAR", "Hood"}) +
                    Attribute("side", {"LEFT", "RIGHT"}) + ">";
            for (int p = Below(5); p > 0; --p) {
                text += Below(8) == 0 ? " <p gen=\"" + Pick({"100", "500", "650", "850"}) + "\""
                                      : " <p mg=\"" + Pick(kParts) + "\"";
                text += Attribute("loc", {"FRONT", "REAR", "Trunk"}, 4) +
                        Attribute("su", {"1001", "1002", "1003", "2001"}) +
                        Attribute("oe", {"12,34", "56"}, 8) +
                        Attribute("fn", {"f1", "f2 f1", "f9"}) + "/>";
            }
            text += "</a>";
        }
        return text + "</listing>";
    }

    // Mostly ride control, whose rules are the richest.
    std::int32_t Group() { return std::max(0, Below(5) - 2); }

private:
    // Shocks of two categories more often than the rest, so that rows fill and supersede.
    static inline const std::vector<std::string> kParts = {
        "1001", "1001",  "1002",  "1002",  "1003",  "2001",  "2001", "2002",
        "9001", "10001", "10002", "11001", "11002", "11003", "12001"};
    static inline const std::vector<std::string> kUnitTexts = {
        "Drive Axle",
        "Tag Axle",
        "Left Units",
        "Lumival Pair (Left &amp; Right)",
        "Forward of Front Axle (2 Req'd)",
        "Aft of Front Axle (2 Req'd)",
        "Towing Package",
        "- Must Be Replaced In Pairs (One of Each)+ 11001 11002 ",
        "Upper Spring Seat"};

    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }
    std::string Pick(const std::vector<std::string>& values) {
        return values[static_cast<std::size_t>(Below(static_cast<int>(values.size())))];
    }
    // The attribute with one of `values` once in `chance` times, else nothing.
    std::string Attribute(const std::string& name, const std::vector<std::string>& values,
                          int chance = 2) {
        if (Below(chance) != 0)
            return "";
        return " " + name + "=\"" + Pick(values) + "\"";
    }

    std::mt19937 random_;
};

// The row a superseding row stands under: the row above it, past depletion notes and other
// superseding rows of the same key.
const ListingRow* SupersededRow(const RowList& rows, RowList::const_iterator row) {
    while (row != rows.begin()) {
        --row;
        if (row->sortKey != ListingRow::kDepletionNoteKey && !row->IsSupersedingRow())
            return &*row;
    }
    return nullptr;
}

TEST(RandomListings, ComposeOrStopWithOneLineAndKeepSupersedingRowsUnderTheirPart) {
    FixtureCatalog catalog(StandardParts(), StandardFootnotes());
    ASSERT_TRUE(catalog.loaded) << catalog.diagnostics.str();
    RandomListing random(20261220);
    int composed = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::string text = random.Make();
        const std::int32_t group = random.Group();
        ComposedListing listing(catalog, text, group);
        const std::string& message = listing.message;
        if (!listing.composed) {
            ASSERT_FALSE(message.empty()) << text;
            ASSERT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << text << message;
            ASSERT_EQ(message.back(), '\n') << text << message;
            continue;
        }
        ++composed;
        ASSERT_TRUE(message.empty()) << text << message;
        for (const RowList* rows : {&listing.composer.frontRows(), &listing.composer.rearRows()}) {
            for (auto row = rows->begin(); row != rows->end(); ++row) {
                if (!row->IsSupersedingRow())
                    continue;
                const ListingRow* above = SupersededRow(*rows, row);
                ASSERT_NE(above, nullptr) << text;
                EXPECT_EQ(above->sortKey, row->sortKey - 1) << text;
            }
        }
    }
    // The pieces are chosen so that a fair share of the listings is accepted.
    EXPECT_GT(composed, 300);
}

} // namespace
} // namespace tarq::testing
