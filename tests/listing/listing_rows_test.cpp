// Placing parts into rows: unit and product headings, the category order, cells and sides,
// OEM lines, kit sections and the closing of an application element.

#include "tests/listing/footnote_layout_support.h"
#include "tests/listing/listing_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarq::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A heading row carries the number -1 and has no cells. The element names no side, so 1001 fills
// both the left and the right cell. As its loc is REAR, the front list has to stay empty, without
// even a bare heading.
TEST(ListingRows, UnitHeadingStandsOnlyInTheListThatGotParts) {
    StandardListing listing(
        "<listing><a u=\"Rear w/ Dual Wheels\" loc=\"REAR\"><p mg=\"1001\"/></a></listing>");
    ASSERT_TRUE(listing.composed()) << listing.message();
    EXPECT_THAT(listing.composer().frontRows(), IsEmpty());
    EXPECT_THAT(RowTexts(listing.composer().rearRows()),
                ElementsAre("-1 Rear w/ Dual Wheels", "0 KELVRA [1001|1001]"));
}

// "Left Units" and "Front" make no heading row. Both elements come after Drive Axle, yet 1002 and
// 2001 land above it in one block; code that simply appended rows would put them under the wrong
// heading.
TEST(ListingRows, IgnoredUnitTextsPlacePartsBeforeTheFirstHeading) {
    StandardListing listing("<listing>"
                            "<a u=\"Drive Axle\" loc=\"FRONT\"><p mg=\"1001\"/></a>"
                            "<a u=\"Left Units\" loc=\"FRONT\"><p mg=\"1002\"/></a>"
                            "<a u=\"Front\" loc=\"FRONT\"><p mg=\"2001\"/></a>"
                            "</listing>");
    ASSERT_TRUE(listing.composed()) << listing.message();
    EXPECT_THAT(RowTexts(listing.composer().frontRows()),
                ElementsAre("0 KELVRA [1002|1002]", "2 LUMIVAL [2001|2001]", "-1 Drive Axle",
                            "0 KELVRA [1001|1001]"));
}

// Parts pair across elements while the same unit text repeats directly: 1001 from the left element
// and 1002 from the right one meet in a single KELVRA row. 2001 has no left partner, so its row
// keeps an empty cell.
TEST(ListingRows, ConsecutiveElementsWithOneUnitTextShareTheHeadingAndRows) {
    StandardListing listing(
        "<listing>"
        "<a u=\"Tag Axle\" loc=\"REAR\" side=\"LEFT\"><p mg=\"1001\"/></a>"
        "<a u=\"Tag Axle\" loc=\"REAR\" side=\"RIGHT\"><p mg=\"1002\"/><p mg=\"2001\"/></a>"
        "</listing>");
    // An orphaned part makes composing fail, but the rows already placed stay readable, so both
    // the message and the rows can be compared.
    EXPECT_FALSE(listing.composed());
    EXPECT_EQ(listing.message(), "Part orphaned on right side: 2001\n");
    EXPECT_THAT(RowTexts(listing.composer().rearRows()),
                ElementsAre("-1 Tag Axle", "0 KELVRA [1001|1002]", "2 LUMIVAL [|2001]"));
}

TEST(ListingRows, UnitTextsShowTheirTableTextOrTheirOwn) {
    struct Case {
        const char* unitText;
        const char* shown;
    };
    // The table may replace a text by another, as in the first case, or give it back unchanged.
    // "+-" becomes the byte \x97, the Windows-1252 dash, with a blank on both sides. A text the
    // table does not know still gets its heading.
    const Case cases[] = {
        {"Right Units (Strut)", "Struts"}, // an alias of "Struts"
        {"Outer Front (Short Shock) at Lower Mounting (2 Req'd)",
         "Outer Front (Short Shock) at Lower Mounting (2 Req'd)"}, // partners stay apart
        {"Rear of Cab+-Exc. Dually", "Rear of Cab \x97 Exc. Dually"},
        {"Towing Package", "Towing Package"}, // not in the table
    };
    for (const Case& c : cases) {
        StandardListing listing(std::string("<listing><a u=\"") + c.unitText +
                                "\" loc=\"FRONT\"><p mg=\"1001\"/></a></listing>");
        ASSERT_TRUE(listing.composed()) << c.unitText << ": " << listing.message();
        EXPECT_THAT(RowTexts(listing.composer().frontRows()),
                    ElementsAre(std::string("-1 ") + c.shown, "0 KELVRA [1001|1001]"))
            << c.unitText;
    }
}

TEST(ListingRows, RowsOfABlockFollowTheCategoryOrder) {
    StandardListing listing("<listing><a loc=\"FRONT\"><p mg=\"3001\"/><p mg=\"2001\"/>"
                            "<p mg=\"1001\"/></a><a u=\"Drive Axle\" loc=\"FRONT\"><p "
                            "mg=\"2002\"/><p mg=\"1002\"/><p mg=\"2003\"/></a></listing>");
    ASSERT_TRUE(listing.composed()) << listing.message();
    // The leading 0, 2 and 4 come out ascending although the first element gives its parts in
    // reverse. Sorting stops at a heading, so 1002 does not climb above Drive Axle. 2002 and 2003
    // share a category and both fill two cells, so they take two rows in the order given.
    EXPECT_THAT(RowTexts(listing.composer().frontRows()),
                ElementsAre("0 KELVRA [1001|1001]", "2 LUMIVAL [2001|2001]",
                            "4 GAS-PORTLEX [3001|3001]", "-1 Drive Axle", "0 KELVRA [1002|1002]",
                            "2 LUMIVAL [2002|2002]", "2 LUMIVAL [2003|2003]"));
}

// A product heading adds no -1 row: its text replaces the category label in the part's own row,
// which keeps the category's number 2.
TEST(ListingRows, ProductHeadingLabelsItsCategoryAndKeepsItsOwnRows) {
    StandardListing pair("<listing><a u=\"Lumival Pair (Left &amp; Right)\" loc=\"FRONT\">"
                         "<p mg=\"2001\"/></a></listing>");
    ASSERT_TRUE(pair.composed()) << pair.message();
    EXPECT_THAT(RowTexts(pair.composer().frontRows()), ElementsAre("2 Lumival Pair [2001|2001]"));

    // The right part under the product heading does not join the plain row's empty cell.
    StandardListing apart("<listing><a loc=\"FRONT\" side=\"LEFT\"><p mg=\"2001\"/></a>"
                          "<a u=\"Lumival Pair (Left &amp; Right)\" loc=\"FRONT\" "
                          "side=\"RIGHT\"><p mg=\"2002\"/></a></listing>");
    // Both rows have the number 2, so the number alone cannot decide whether two parts pair. Had
    // 2002 joined the plain row, no orphan would be reported.
    EXPECT_EQ(apart.message(), "Part orphaned on left side: 2001\n");
    EXPECT_THAT(RowTexts(apart.composer().frontRows()),
                ElementsAre("2 LUMIVAL [2001|]", "2 Lumival Pair [|2002]"));
}

TEST(ListingRows, ProductHeadingRefusesPartsOfOtherCategories) {
    struct Case {
        const char* unitText;
        const char* part;
        const char* message; // empty: accepted
    };
    // Acceptance depends on the heading and the part together: 9002 may stand under Upper Spring
    // Seat, while 10001, a Boot Kit, may not. The entity &amp; is decoded when the XML is read,
    // hence the plain & in the message.
    const Case cases[] = {
        {"Lumival Pair (Left &amp; Right)", "1001",
         "Invalid part for \"Lumival Pair (Left & Right)\": 1001\n"},
        {"Lumival Pair (Left &amp; Right)", "9001", ""}, // a kit may stand under a shock heading
        {"Upper Spring Seat", "9002", ""},
        {"Upper Spring Seat", "10001", "Invalid part for \"Upper Spring Seat\": 10001\n"},
        {"Upper Spring Seat", "1001", "Invalid part for \"Upper Spring Seat\": 1001\n"},
    };
    for (const Case& c : cases) {
        StandardListing listing(std::string("<listing><a u=\"") + c.unitText +
                                "\" loc=\"FRONT\"><p mg=\"" + c.part + "\"/></a></listing>");
        // An accepted part leaves the message empty, so this one comparison serves both outcomes.
        EXPECT_EQ(listing.message(), c.message) << c.unitText << " " << c.part;
    }
}

// A repeated part is neither an overlap nor a reason for a new row. 1001 fills both cells at once,
// so 1002 has to open a second row; its left cell takes 1002 once, and the RIGHT element then
// completes that row, leaving no orphan.
TEST(ListingRows, SamePartTwiceInOneRowIsShownOnce) {
    StandardListing listing("<listing><a loc=\"FRONT\"><p mg=\"1001\"/><p mg=\"1001\"/></a>"
                            "<a loc=\"FRONT\" side=\"LEFT\"><p mg=\"1002\"/><p mg=\"1002\"/></a>"
                            "<a loc=\"FRONT\" side=\"RIGHT\"><p mg=\"1002\"/></a></listing>");
    ASSERT_TRUE(listing.composed()) << listing.message();
    EXPECT_THAT(RowTexts(listing.composer().frontRows()),
                ElementsAre("0 KELVRA [1001|1001]", "0 KELVRA [1002|1002]"));
}

// The OEM line has the number -4, so sorting by number alone would carry it to the top of the
// block. It moves with 2001 instead: 1001 arrives later and goes above the two rows, not between
// them.
TEST(ListingRows, OemLineStaysDirectlyAboveItsPart) {
    StandardListing listing("<listing><a loc=\"FRONT\"><p mg=\"2001\" oe=\"55,66\"/>"
                            "<p mg=\"1001\"/></a></listing>");
    ASSERT_TRUE(listing.composed()) << listing.message();
    EXPECT_THAT(RowTexts(listing.composer().frontRows()),
                ElementsAre("0 KELVRA [1001|1001]", "-4 OEM 55, 66", "2 LUMIVAL [2001|2001]"));
}

// 1001 already holds both cells of the KELVRA row. Without an OEM number a second part of the
// category just gets its own row, as 2002 and 2003 do in the category order test; with one it is
// reported and composing fails.
TEST(ListingRows, OemPartThatFindsItsRowTakenIsAnOverlap) {
    StandardListing listing(
        "<listing><a loc=\"FRONT\"><p mg=\"1001\"/><p mg=\"1002\" oe=\"77\"/></a></listing>");
    EXPECT_FALSE(listing.composed());
    EXPECT_EQ(listing.message(), "Overlap for part: 1002\n");
}

// Kits from the block without a heading and from Drive Axle are gathered under one closing FENDRA
// heading. The category number decides the order there, so 9001 with 18 precedes 10001 with 20
// although 10001 was given first.
TEST(ListingRows, KitPartsGoToTheKitSectionAtTheEnd) {
    StandardListing listing("<listing><a loc=\"FRONT\"><p mg=\"1001\"/><p mg=\"10001\"/></a>"
                            "<a u=\"Drive Axle\" loc=\"FRONT\"><p mg=\"1002\"/><p mg=\"9001\"/>"
                            "</a></listing>");
    ASSERT_TRUE(listing.composed()) << listing.message();
    EXPECT_THAT(RowTexts(listing.composer().frontRows()),
                ElementsAre("0 KELVRA [1001|1001]", "-1 Drive Axle", "0 KELVRA [1002|1002]",
                            "-1 FENDRA", "18 Mounting Kit [9001|9001]",
                            "20 Boot Kit [10001|10001]"));
}

// The first heading row is where parts without a heading go before; when it is removed for
// having sent all its parts to the kit section, that place passes to the next heading.
TEST(ListingRows, HeadingLeftEmptyByItsKitsGoesAndTheRowsAfterKeepTheirOrder) {
    StandardListing listing("<listing>"
                            "<a u=\"Drive Axle\" loc=\"FRONT\"><p mg=\"9001\"/></a>"
                            "<a u=\"Tag Axle\" loc=\"FRONT\"><p mg=\"1001\"/></a>"
                            "<a loc=\"FRONT\"><p mg=\"1002\"/></a>"
                            "<a u=\"Drive Axle\" loc=\"FRONT\"><p mg=\"1004\"/></a>"
                            "</listing>");
    ASSERT_TRUE(listing.composed()) << listing.message();
    // The first Drive Axle held only the kit 9001 and is gone, so 1002 goes before Tag Axle. The
    // second Drive Axle element opens a new heading after Tag Axle instead of returning to the
    // removed one's place.
    EXPECT_THAT(RowTexts(listing.composer().frontRows()),
                ElementsAre("0 KELVRA [1002|1002]", "-1 Tag Axle", "0 KELVRA [1001|1001]",
                            "-1 Drive Axle", "0 KELVRA [1004|1004]", "-1 FENDRA",
                            "18 Mounting Kit [9001|9001]"));
}

TEST(ListingRows, KitPartsStayUnderAPartnerHeadingOrWithReduction) {
    StandardListing partner("<listing><a u=\"Forward of Front Axle (2 Req'd)\" loc=\"FRONT\">"
                            "<p mg=\"1001\"/><p mg=\"9001\"/></a></listing>");
    ASSERT_TRUE(partner.composed()) << partner.message();
    // The heading with "(2 Req'd)" keeps its kit: 9001 stays below 1001 and no FENDRA section is
    // opened.
    EXPECT_THAT(RowTexts(partner.composer().frontRows()),
                ElementsAre("-1 Forward of Front Axle (2 Req'd)", "0 KELVRA [1001|1001]",
                            "18 Mounting Kit [9001|9001]"));

    // With reduction set to none the kit stays in its block, where the category order still holds:
    // 9001 is given first, but its 18 puts it below the 0 of 1001.
    StandardListing reduced("<listing reduction=\"none\"><a loc=\"FRONT\"><p mg=\"9001\"/>"
                            "<p mg=\"1001\"/></a></listing>");
    ASSERT_TRUE(reduced.composed()) << reduced.message();
    EXPECT_THAT(RowTexts(reduced.composer().frontRows()),
                ElementsAre("0 KELVRA [1001|1001]", "18 Mounting Kit [9001|9001]"));
}

TEST(ListingRows, CellTextShowsThePartAndItsFootnoteCodes) {
    StandardListing listing("<listing><a loc=\"FRONT\"><p mg=\"1001\" fn=\"f1 fDOT_ONE\"/>"
                            "<p mg=\"1003\" fn=\"f1\"/><p gen=\"100\"/></a></listing>");
    ASSERT_TRUE(listing.composed()) << listing.message();
    const RowList& rows = listing.composer().frontRows();
    ASSERT_EQ(rows.size(), 3u);
    using Run = std::pair<std::string, int>;
    // Only text and font are kept from a run, so the comparisons below do not depend on where the
    // runs are placed.
    const auto runs = [](const ListingCell& cell) {
        std::vector<Run> result;
        for (const LaidRun& run : ReadRuns(cell.Text()))
            result.push_back({run.text, run.font});
        return result;
    };
    auto row = rows.begin();
    // Number codes are raised bold figures; symbol codes dingbats, each after a small gap.
    EXPECT_EQ(runs(row->left), (std::vector<Run>{{"1001", 3}, {"1", 9}, {"t", 5}}));
    ++row;
    // The listing's footnotes come before the part's own, separated by a comma.
    EXPECT_EQ(runs(row->left), (std::vector<Run>{{"1003", 3}, {"1", 9}, {",", 9}, {"2", 9}}));
    ++row;
    EXPECT_EQ(runs(row->left), (std::vector<Run>{{"NA", 3}}));
}

TEST(ListingRows, GenericEntriesShowTheKindOfTheirHundreds) {
    struct Case {
        const char* attributes;
        const char* shown;
    };
    // Only the hundreds count: 250 shows the kind of the 200s, and 499 still belongs to the 400s.
    const Case cases[] = {
        {"gen=\"100\"", "NA"},
        {"gen=\"250\"", "AIR"},
        {"gen=\"300\"", "ELC"},
        {"gen=\"499\"", "NF"},
        {"gen=\"500\"", "NR"},
        {"gen=\"650\" fn=\"f1\"", "1"}, // a remark shows only its footnote code
    };
    std::vector<FixturePart> parts = StandardParts();
    parts.push_back({0, "G250", "generic=\"250\""});
    parts.push_back({0, "G300", "generic=\"300\""});
    parts.push_back({0, "G499", "generic=\"499\""});
    FixtureCatalog catalog(parts, StandardFootnotes());
    std::string entries;
    for (const Case& c : cases)
        entries += std::string("<p ") + c.attributes + "/>";
    ComposedListing listing(catalog, "<listing><a loc=\"FRONT\">" + entries + "</a></listing>");
    ASSERT_TRUE(listing.composed) << listing.message;
    const RowList& rows = listing.composer.frontRows();
    // The walk below pairs rows with cases by position, so no two entries may share a row and
    // their order must be kept. With fewer rows than cases the iterator would run past the end.
    ASSERT_EQ(rows.size(), std::size(cases));
    auto row = rows.begin();
    for (const Case& c : cases) {
        EXPECT_EQ(ElementText(row->left), c.shown) << c.attributes;
        ++row;
    }
}

} // namespace
} // namespace tarq::testing
