// The process-wide unit heading table: every entry's kind, emphasis, partner and shown text,
// since a slip in any of them silently changes how listings read.

#include "listing/category_heading_cache.h"
#include "listing/unit_heading_table.h"
#include "tests/listing/footnote_layout_support.h"
#include "tests/listing/listing_fixture.h"

#include <gtest/gtest.h>

namespace tarq::testing {
namespace {

// Each entry is looked up by its exact text and compared field by field. The fonts are loaded
// first because some headings are laid out while the table is built.
TEST(UnitHeadingTable, HoldsEveryUnitTextWithItsRole) {
    ASSERT_TRUE(LoadTestFonts());
    struct Entry {
        const char* unitText;
        std::int32_t kind;
        bool emphasised;
        // A partner is given by its unit text. Outer and Inner name each other, as do Forward and
        // Aft, while the left and right strut headings both name "Struts", which has no partner
        // itself.
        const char* partner; // null: none
        // The shown text can differ from the unit text used as the key: "Lumival Pair (Left &
        // Right)" is shown as "Lumival Pair", and "Mounting Kit and Boot Kit" as "FENDRA".
        const char* shown;   // laid out when the table is built; null: not yet
    };
    // Both texts are used twice, as a key and as the other's partner, so naming them keeps the two
    // uses identical.
    constexpr const char* kOuter = "Outer Front (Short Shock) at Lower Mounting (2 Req'd)";
    constexpr const char* kInner = "Inner Front (Long Shock) at Lower Mounting (2 Req'd)";
    const Entry entries[] = {
        {"Left Units", -1, true, nullptr, nullptr},
        {"Right Units", -1, true, nullptr, nullptr},
        {"Mounting Kit and Boot Kit (Left)", -1, true, nullptr, nullptr},
        {"Mounting Kit and Boot Kit (Right)", -1, true, nullptr, nullptr},
        {"Front", -1, true, nullptr, nullptr},
        {"Lumival Pair (Left & Right)", 1, false, nullptr, "Lumival Pair"},
        {"Front Left Unit", -1, true, nullptr, nullptr},
        {"Front Right Unit", -1, true, nullptr, nullptr},
        {kOuter, -1, false, kInner, nullptr},
        {kInner, -1, false, kOuter, nullptr},
        {"Forward of Front Axle (2 Req'd)", -1, false, "Aft of Front Axle (2 Req'd)", nullptr},
        {"Aft of Front Axle (2 Req'd)", -1, false, "Forward of Front Axle (2 Req'd)", nullptr},
        {"Rear", -1, true, nullptr, nullptr},
        {"Rear w/ Dual Wheels", -1, false, nullptr, nullptr},
        {"Rear w/ Single Wheel", -1, false, nullptr, nullptr},
        {"Rear Crew Cab", -1, false, nullptr, nullptr},
        {"Rear Standard Cab", -1, false, nullptr, nullptr},
        {"Drive Axle", -1, false, nullptr, nullptr},
        {"Tag Axle", -1, false, nullptr, nullptr},
        {"with Front Axle Stabilizer Bar Forward of Axle", -1, false, nullptr, nullptr},
        {"with Front Axle Stabilizer Bar Rearward of Axle", -1, false, nullptr, nullptr},
        {"Cartridges", -1, false, nullptr, nullptr},
        {"Struts", -1, false, nullptr, "Struts"},
        {"Right Units (Strut)", -1, false, "Struts", nullptr},
        {"Left Units (Strut)", -1, false, "Struts", nullptr},
        {"For Front Load Assistance", -1, false, nullptr, nullptr},
        {"For Towing and Hauling", -1, false, nullptr, nullptr},
        {"For Towing and Hauling Rear", -1, false, nullptr, nullptr},
        {"Mounting Kit and Boot Kit", -1, true, nullptr, "FENDRA"},
        {"Upper Spring Seat", 9, false, nullptr, nullptr},
        {"Lower Spring Seat Bearing", 9, false, nullptr, nullptr},
        {"Lower Spring Seat & Bearing", 9, false, nullptr, "Lower Spring Seat & Bearing"},
        {"Lower Spring Seat & Bearing Left Unit", 9, false, "Lower Spring Seat & Bearing", nullptr},
        {"Lower Spring Seat & Bearing Right Unit", 9, false, "Lower Spring Seat & Bearing",
         nullptr},
        {"Upper Spring Isolator", 9, false, nullptr, nullptr},
        {"Lower Spring Isolator", 9, false, nullptr, nullptr},
    };
    UnitHeadingTable& table = UnitHeadingTable::Instance();
    for (const Entry& entry : entries) {
        const RowHeading* heading = table.Find(entry.unitText);
        // The checks below read through the pointer, so a text without a heading ends the test
        // here.
        ASSERT_NE(heading, nullptr) << entry.unitText;
        EXPECT_EQ(heading->kind, entry.kind) << entry.unitText;
        EXPECT_EQ(heading->emphasised, entry.emphasised) << entry.unitText;
        // Partners are compared by address. Every partner text also has an entry of its own in
        // this list, so one missing from the table fails the check above rather than passing as a
        // null partner.
        EXPECT_EQ(heading->partner, entry.partner ? table.Find(entry.partner) : nullptr)
            << entry.unitText;
        // Headings not laid out yet have no shown text to compare, so a null here skips the check.
        if (entry.shown != nullptr) {
            EXPECT_EQ(ElementText(*heading), entry.shown) << entry.unitText;
        }
    }
    // The lookup is case-sensitive: the table holds "Rear w/ Dual Wheels", and the lower-case
    // spelling must find nothing.
    EXPECT_EQ(table.Find("Rear w/ dual wheels"), nullptr);
    // The cache has to hand out the table's own element for the kit section, not a second heading
    // with the same text.
    EXPECT_EQ(&CategoryHeadingCache::Instance().KitSectionHeading(),
              table.Find("Mounting Kit and Boot Kit"));
}

TEST(CategoryHeadingCache, LaysEachCategoryHeadingOutOnce) {
    ASSERT_TRUE(LoadTestFonts());
    CategoryHeadingCache& cache = CategoryHeadingCache::Instance();
    EXPECT_EQ(ElementText(cache.Heading(0)), "KELVRA");
    EXPECT_EQ(ElementText(cache.Heading(9)), "Mounting Kit");
    // Equal addresses from two calls show that the second call returns the stored heading instead
    // of laying out a new one.
    EXPECT_EQ(&cache.Heading(3), &cache.Heading(3));
    // Lift supports have no category text; their section heading says what they are.
    EXPECT_FALSE(cache.Heading(11).HasText());
}

} // namespace
} // namespace tarq::testing
