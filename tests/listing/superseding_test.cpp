// Superseding parts: the light-face row below the part they replace, depletion notes for
// replacements not listed, the refusals of chains, and the legend printed last.

#include "listing/superseding_legend.h"
#include "page/page_units.h"
#include "tests/listing/footnote_layout_support.h"
#include "tests/listing/listing_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarq::testing {
namespace {

using ::testing::ElementsAre;

// Collects the keys in the order in which notes() is iterated, so an ElementsAre check on the
// result covers the order of the notes as well as their presence.
std::vector<std::int32_t> NoteKeys(const ListingComposer& composer) {
    std::vector<std::int32_t> keys;
    for (const auto& [key, note] : composer.notes())
        keys.push_back(key);
    return keys;
}

// The number that starts a row's text ties the two rows together: the superseding row carries 1,
// one more than the 0 of the row it stands under. A part listed without a side fills both cells,
// hence 1002 on the left and on the right.
TEST(Superseding, ListedReplacementStandsInLightFaceBelowThePart) {
    StandardListing listing("<listing><a loc=\"FRONT\"><p mg=\"1001\" su=\"1002\" fn=\"f1\"/>"
                            "<p mg=\"1002\" oe=\"99\"/></a></listing>");
    ASSERT_TRUE(listing.composed()) << listing.message();
    const RowList& rows = listing.composer().frontRows();
    // The superseding part drops its OEM number and has no label.
    EXPECT_THAT(RowTexts(rows), ElementsAre("0 KELVRA [1001^1|1001^1]", "1 [1002|1002]"));
    // The last row is the superseding one, in font 4 for light face; the part it replaces keeps
    // font 3.
    EXPECT_EQ(ReadRuns(rows.back().left.Text()).front().font, 4);
    EXPECT_EQ(ReadRuns(rows.front().left.Text()).front().font, 3);
    EXPECT_THAT(NoteKeys(listing.composer()), ElementsAre(1, kSupersedingLegendKey));
    // Compared by address: the note has to be the shared legend element itself, not another
    // element with the same text.
    EXPECT_EQ(listing.composer().notes().at(kSupersedingLegendKey), &SupersedingLegend());
    EXPECT_EQ(ElementText(SupersedingLegend()),
              "PART NUMBER IN LIGHT FACE TYPE IS SUPERSEDING OR REPLACING THIS PART NUMBER");
}

// The order of the parts decides between a row and a note: a replacement counts as listed below
// only if it comes after the part that names it. The note follows directly on the row of the
// replaced part, so in the second case it stands ahead of the 2001 row.
TEST(Superseding, ReplacementNotBelowThePartGetsADepletionNote) {
    struct Case {
        const char* parts;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        // Listed before the part it replaces: an ordinary row.
        {"<p mg=\"1002\"/><p mg=\"1001\" su=\"1002\"/>",
         {"0 KELVRA [1002|1002]", "0 KELVRA [1001|1001]",
          "-6 (Use 1001 to depletion then use 1002.)"}},
        // Not listed at all.
        {"<p mg=\"1001\" su=\"1004\"/><p mg=\"2001\"/>",
         {"0 KELVRA [1001|1001]", "-6 (Use 1001 to depletion then use 1004.)",
          "2 LUMIVAL [2001|2001]"}},
    };
    for (const Case& c : cases) {
        StandardListing listing(std::string("<listing><a loc=\"FRONT\">") + c.parts +
                                "</a></listing>");
        ASSERT_TRUE(listing.composed()) << c.parts << ": " << listing.message();
        EXPECT_EQ(RowTexts(listing.composer().frontRows()), c.rows) << c.parts;
    }
}

// The left side of 1001 names 1002 and the right side names 1003. When 1002 is listed for both
// sides it fills the whole row below, and the right side's own replacement, which is not listed,
// is left to a depletion note after that row.
TEST(Superseding, BothSidesNeedTheSameReplacementToShareTheRowBelow) {
    StandardListing listing(
        "<listing><a loc=\"FRONT\" side=\"LEFT\"><p mg=\"1001\" su=\"1002\"/></a>"
        "<a loc=\"FRONT\" side=\"RIGHT\"><p mg=\"1001\" su=\"1003\"/></a>"
        "<a loc=\"FRONT\"><p mg=\"1002\"/></a></listing>");
    ASSERT_TRUE(listing.composed()) << listing.message();
    EXPECT_THAT(RowTexts(listing.composer().frontRows()),
                ElementsAre("0 KELVRA [1001|1001]", "1 [1002|1002]",
                            "-6 (Use 1001 to depletion then use 1003.)"));
}

// In both cases 2001 is listed before 1002, yet the 1002 row has to come between 1001 and 2001. In
// the second case 1003 is listed for the right side after 1002 has filled both cells, so it gets a
// further row with an empty left cell. That row goes below the depletion note, which stays
// although 1003 is now listed.
TEST(Superseding, RowOfItsOwnStaysDirectlyBelowEvenBeforeTheNextCategory) {
    // The LUMIVAL row directly below must not be mistaken for a superseding row to pass.
    struct Case {
        const char* name;
        const char* elements;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"both sides, left superseded by it",
         "<a loc=\"FRONT\" side=\"LEFT\"><p mg=\"1001\" su=\"1002\"/></a>"
         "<a loc=\"FRONT\" side=\"RIGHT\"><p mg=\"1001\" su=\"1003\"/></a>"
         "<a loc=\"FRONT\"><p mg=\"2001\"/><p mg=\"1002\"/></a>",
         {"0 KELVRA [1001|1001]", "1 [1002|1002]", "-6 (Use 1001 to depletion then use 1003.)",
          "2 LUMIVAL [2001|2001]"}},
        {"right side, the superseding row below taken",
         "<a loc=\"FRONT\" side=\"LEFT\"><p mg=\"1001\" su=\"1002\"/></a>"
         "<a loc=\"FRONT\" side=\"RIGHT\"><p mg=\"1001\" su=\"1003\"/></a>"
         "<a loc=\"FRONT\"><p mg=\"2001\"/><p mg=\"1002\"/></a>"
         "<a loc=\"FRONT\" side=\"RIGHT\"><p mg=\"1003\"/></a>",
         {"0 KELVRA [1001|1001]", "1 [1002|1002]", "-6 (Use 1001 to depletion then use 1003.)",
          "1 [|1003^2]", "2 LUMIVAL [2001|2001]"}},
    };
    for (const Case& c : cases) {
        StandardListing listing(std::string("<listing>") + c.elements + "</listing>");
        ASSERT_TRUE(listing.composed()) << c.name << ": " << listing.message();
        EXPECT_EQ(RowTexts(listing.composer().frontRows()), c.rows) << c.name;
    }
}

TEST(Superseding, DepletionNoteIsItalicAndLengthensTheListing) {
    StandardListing plain("<listing><a loc=\"FRONT\"><p mg=\"1001\"/></a></listing>");
    StandardListing noted("<listing><a loc=\"FRONT\"><p mg=\"1001\" su=\"1004\"/></a></listing>");
    ASSERT_TRUE(plain.composed()) << plain.message();
    ASSERT_TRUE(noted.composed()) << noted.message();
    // The two listings differ only in the su attribute, so the difference between their ends is
    // the height of the note alone, 11 points.
    EXPECT_EQ(noted.composer().layout().endY - plain.composer().layout().endY, Points(11));
    const ListingRow& note = noted.composer().frontRows().back();
    // The label is dereferenced below, so a missing one has to end the test here.
    ASSERT_NE(note.label, nullptr);
    // The cast is unchecked and relies on the label of a depletion note being a text element. Font
    // 7 is the italic one.
    EXPECT_EQ(ReadRuns(static_cast<const TextElement&>(*note.label).Text()).front().font, 7);
}

// A replacement may not be replaced in turn. In the first case 1001 leads to 1002 and 1002 to
// 1003; in the second, 1002 names itself as its replacement on the left side.
TEST(Superseding, ChainsOfReplacementsAreRefused) {
    struct Case {
        const char* listing;
        const char* message;
    };
    const Case cases[] = {
        // The replacement listed under the part has a replacement of its own.
        {"<listing><a loc=\"FRONT\"><p mg=\"1001\" su=\"1002\"/><p mg=\"1002\" su=\"1003\"/>"
         "</a></listing>",
         "Dorn let a superseding part be superseded.\n"},
        // Met again as the replacement of the part in the superseding row.
        {"<listing><a loc=\"FRONT\"><p mg=\"1001\" su=\"1002\"/></a>"
         "<a loc=\"FRONT\" side=\"LEFT\"><p mg=\"1002\" su=\"1002\"/></a>"
         "<a loc=\"FRONT\"><p mg=\"1002\"/></a></listing>",
         "Superseding part superseded by: mg=\"1002\"\n"},
    };
    for (const Case& c : cases) {
        StandardListing listing(c.listing);
        EXPECT_FALSE(listing.composed()) << c.listing;
        // The whole message is compared, line feed included, so a second line would fail the test
        // too.
        EXPECT_EQ(listing.message(), c.message) << c.listing;
    }
}

} // namespace
} // namespace tarq::testing
