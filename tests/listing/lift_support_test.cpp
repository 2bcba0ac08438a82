// Lift supports: location headings, the "(One of Each)" pairs, the kit section, and the merge
// of a support that serves both sides.

#include "tests/listing/listing_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarq::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The product group is the second constructor argument of StandardListing. In the tests below,
// group 1 gives the stabilizer heading with a "Complete Kit" row, and group 2 gives the support
// heading with rows labelled by location.
constexpr std::int32_t kSteeringStabilizers = 1;
constexpr std::int32_t kLiftSupports = 2;

// An element without a side puts its part in both cells. The expected key 22 is twice the part's
// fixture category, 11, and the product heading above it has key -1.
TEST(LiftSupports, LocationLabelsTheRowInTheSupportSection) {
    StandardListing listing("<listing><a loc=\"Hood\"><p mg=\"11001\"/></a></listing>",
                            kLiftSupports);
    ASSERT_TRUE(listing.composed()) << listing.message();
    EXPECT_THAT(listing.composer().frontRows(), IsEmpty());
    EXPECT_THAT(RowTexts(listing.composer().rearRows()),
                ElementsAre("-1 SKANDER SUPPORT", "22 Hood [11001|11001]"));
}

TEST(LiftSupports, OneOfEachPairSharesARowUnderThePairHeading) {
    // The phrase never shows as written: only the pair heading made from it labels the pair,
    // whether the pair comes first or after other supports, in one element or in two.
    const std::string pairText = "u=\"- Must Be Replaced In Pairs (One of Each)+ 11002 11003\"";
    struct Case {
        const char* name;
        std::string elements;
        std::vector<std::string> rows;
    };
    // Whichever way the pair is split over elements, the part named second, 11003, stands on the
    // left and 11002 on the right; the ^9 is 11003's own footnote f9. What varies is the place of
    // the pair heading: a pair that comes first has it above the product heading, while a pair
    // after the Hood support has it directly above its own row.
    const Case cases[] = {
        {"pair first",
         "<a " + pairText + " loc=\"Liftgate\"><p mg=\"11002\"/><p mg=\"11003\"/></a>",
         {"-1 Must Be Replaced In Pairs (One of Each)", "-1 SKANDER SUPPORT",
          "22 Liftgate [11003^9|11002]"}},
        {"pair first, halves in two elements",
         "<a " + pairText + " loc=\"Liftgate\"><p mg=\"11002\"/></a><a " + pairText +
             " loc=\"Liftgate\"><p mg=\"11003\"/></a>",
         {"-1 Must Be Replaced In Pairs (One of Each)", "-1 SKANDER SUPPORT",
          "22 Liftgate [11003^9|11002]"}},
        {"pair after an unshown remark, which opens no pair of its own",
         "<a " + pairText +
             " loc=\"Liftgate\"><p gen=\"850\"/><p mg=\"11002\"/><p mg=\"11003\"/></a>",
         {"-1 Must Be Replaced In Pairs (One of Each)", "-1 SKANDER SUPPORT",
          "22 Liftgate [11003^9|11002]"}},
        {"pair after a support",
         "<a loc=\"Hood\"><p mg=\"11001\"/></a><a " + pairText +
             " loc=\"Liftgate\"><p mg=\"11002\"/><p mg=\"11003\"/></a>",
         {"-1 SKANDER SUPPORT", "22 Hood [11001|11001]",
          "-1 Must Be Replaced In Pairs (One of Each)", "22 Liftgate [11003^9|11002]"}},
    };
    for (const Case& c : cases) {
        StandardListing listing("<listing>" + c.elements + "</listing>", kLiftSupports);
        // A failed ASSERT leaves the whole test, so the rows of a listing that was not composed
        // are never compared and later cases do not run. The case name and the composer's message
        // tell which one stopped it.
        ASSERT_TRUE(listing.composed()) << c.name << ": " << listing.message();
        EXPECT_THAT(listing.composer().frontRows(), IsEmpty()) << c.name;
        EXPECT_EQ(RowTexts(listing.composer().rearRows()), c.rows) << c.name;
    }
}

TEST(LiftSupports, PairPhraseMustLeadAndNameThePartner) {
    struct Case {
        const char* unitText;
        const char* message;
    };
    // Each text breaks one rule only. The first names two parts but lacks the leading dash; the
    // second has the dash but names just 11002, which leaves the pair without a partner.
    const Case cases[] = {
        {"Must Be Replaced In Pairs (One of Each)+ 11001 11002 ",
         "Problem with (One of Each) phrase.\n"},
        {"- Must Be Replaced In Pairs (One of Each)+ 11002 ",
         "Problem with (One of Each) phrase.\n"},
    };
    for (const Case& c : cases) {
        StandardListing listing(std::string("<listing><a u=\"") + c.unitText +
                                    "\" loc=\"Hood\"><p mg=\"11001\"/><p mg=\"11002\"/></a>"
                                    "</listing>",
                                kLiftSupports);
        EXPECT_FALSE(listing.composed()) << c.unitText;
        EXPECT_EQ(listing.message(), c.message) << c.unitText;
    }
}

TEST(LiftSupports, NeedALocation) {
    // The part is the one that composes under "Hood" in the first test, so the absent loc alone
    // causes the refusal.
    StandardListing listing("<listing><a><p mg=\"11001\"/></a></listing>", kLiftSupports);
    EXPECT_FALSE(listing.composed());
    EXPECT_EQ(listing.message(), "Missing valid <p> attributes.\n");
}

TEST(LiftSupports, SameSupportOnBothSidesShowsOnceWhenOneUnitIsRequired) {
    // 11003 carries the footnote "One unit required per vehicle."; 11001 does not.
    StandardListing listing("<listing><a loc=\"Hood\"><p mg=\"11003\"/><p mg=\"11001\"/></a>"
                            "</listing>",
                            kLiftSupports);
    ASSERT_TRUE(listing.composed()) << listing.message();
    // The "(x)" marks the left cell of 11003 as merged into the right one. 11001 goes through the
    // same steps without the footnote and keeps the text of both cells.
    EXPECT_THAT(
        RowTexts(listing.composer().rearRows()),
        ElementsAre("-1 SKANDER SUPPORT", "22 Hood [11003^9(x)|11003^9]", "22 Hood [11001|11001]"));
    // The first row is the product heading, so the merged row is the second.
    const ListingRow& merged = *std::next(listing.composer().rearRows().begin());
    // The fixture gives 11003 no pkg attribute, so these flags come from the merge and not from
    // the part's tag.
    EXPECT_TRUE(merged.left.pairPriced);
    EXPECT_TRUE(merged.right.pairPriced);
    // The discarded text must leave no area behind, which the "(x)" in the row text does not show.
    EXPECT_TRUE(merged.left.Extent().IsEmpty());
}

// The merged entry shows only the right cell, so cells that differ in what they show stay
// apart.
TEST(LiftSupports, CellsThatShowDifferentFootnotesOrReplacementsAreNotMerged) {
    struct Case {
        const char* name;
        const char* leftAttributes;
        std::vector<std::string> rows;
    };
    // Stabilizer kits merge without any one-unit footnote: 12001 has none and still gives "(x)".
    // In the last case both cells read 12001 because RowText leaves out replacements, so only the
    // missing "(x)" and the depletion row with key -6 show that the cells stayed apart.
    const Case cases[] = {
        {"same entry", "", {"-1 STREERING STABILIZER", "24 Complete Kit [12001(x)|12001]"}},
        {"footnote on the left only",
         " fn=\"f1\"",
         {"-1 STREERING STABILIZER", "24 Complete Kit [12001^1|12001]"}},
        {"replaced on the left only",
         " su=\"14001\"",
         {"-1 STREERING STABILIZER", "24 Complete Kit [12001|12001]",
          "-6 (Use 12001 to depletion then use 14001.)"}},
    };
    for (const Case& c : cases) {
        // The extra attributes go into the left element only. The two elements still fill one row,
        // its left cell from the first and its right cell from the second.
        StandardListing listing(std::string("<listing><a side=\"LEFT\"><p mg=\"12001\"") +
                                    c.leftAttributes +
                                    "/></a><a side=\"RIGHT\"><p mg=\"12001\"/></a></listing>",
                                kSteeringStabilizers);
        ASSERT_TRUE(listing.composed()) << c.name << ": " << listing.message();
        EXPECT_EQ(RowTexts(listing.composer().rearRows()), c.rows) << c.name;
    }
}

} // namespace
} // namespace tarq::testing
