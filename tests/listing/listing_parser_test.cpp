// Reading the listing text: the elements and attributes, part resolution and every message
// that stops reading.

#include "tests/listing/listing_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarq::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A listing without any <a> is valid and gives two empty row lists. The line break between the
// tags must not count as a bad start of <a>. The catalog is checked first, so that a failure to
// load it is not mistaken for a parser error.
TEST(ListingParser, ComposesAListingWithoutApplications) {
    StandardListing listing("<listing dates=\"1990-1995\">\n</listing>");
    ASSERT_TRUE(listing.catalog->loaded) << listing.catalog->diagnostics.str();
    EXPECT_TRUE(listing.composed()) << listing.message();
    EXPECT_THAT(listing.composer().frontRows(), IsEmpty());
    EXPECT_THAT(listing.composer().rearRows(), IsEmpty());
}

TEST(ListingParser, PartLocationOverridesTheElementForThatPartOnly) {
    // The middle part goes to the rear, and the third, which has no loc of its own, is back in the
    // front list. The override must not be written into the state kept for the whole element.
    StandardListing listing("<listing><a loc=\"FRONT\"><p mg=\"1001\"/><p mg=\"2001\" "
                            "loc=\"REAR\"/><p mg=\"1002\"/></a></listing>");
    ASSERT_TRUE(listing.composed()) << listing.message();
    EXPECT_THAT(RowTexts(listing.composer().frontRows()),
                ElementsAre("0 KELVRA [1001|1001]", "0 KELVRA [1002|1002]"));
    EXPECT_THAT(RowTexts(listing.composer().rearRows()), ElementsAre("2 LUMIVAL [2001|2001]"));
}

TEST(ListingParser, OtherLocationTextChoosesNoListForARideControlPart) {
    // The element's list stays; a later part without a list of its own is refused.
    StandardListing kept("<listing><a loc=\"REAR\"><p mg=\"1001\" loc=\"Inner\"/></a></listing>");
    EXPECT_TRUE(kept.composed()) << kept.message();
    EXPECT_THAT(RowTexts(kept.composer().rearRows()), ElementsAre("0 KELVRA [1001|1001]"));

    // Neither the element nor the part names a list here, so the part has nowhere to go and its
    // attributes are refused, with the same message as for a part without a number.
    StandardListing refused("<listing><a><p mg=\"1001\" loc=\"Inner\"/></a></listing>");
    EXPECT_FALSE(refused.composed());
    EXPECT_EQ(refused.message(), "Missing valid <p> attributes.\n");
}

TEST(ListingParser, SteeringStabilizersWithoutLocationGoToTheRear) {
    // The same missing loc stops a listing of shocks, so the fallback to the rear depends on the
    // kind of part.
    StandardListing listing("<listing><a><p mg=\"12001\"/></a></listing>", 1);
    ASSERT_TRUE(listing.composed()) << listing.message();
    EXPECT_THAT(listing.composer().frontRows(), IsEmpty());
    // One stabilizer serves the vehicle: the identical cells are merged into the right one.
    EXPECT_THAT(RowTexts(listing.composer().rearRows()),
                ElementsAre("-1 STREERING STABILIZER", "24 Complete Kit [12001(x)|12001]"));
}

// Both attributes are compared with regard to case. For extra, "Front" gives 1 and "Rear and
// Front" gives 3, while the lower-case "front rear" gives 0 without an error. For reduction,
// "sectional" is 1, "none" is -1 and "normal" is 0, the same as leaving it out; an unknown
// reduction stops reading, as StopsWithTheMessageOfTheStepThatFailed shows.
TEST(ListingParser, ReadsExtraPairsAndReductionModes) {
    struct Case {
        const char* attributes;
        std::int32_t extraPairs;
        std::int32_t reductionMode;
    };
    // The last case puts two attributes without effect on these values before reduction, to show
    // that reading goes on past them.
    const Case cases[] = {
        {"", 0, 0},
        {" extra=\"Front\"", 1, 0},
        {" extra=\"Rear and Front\"", 3, 0},
        {" extra=\"front rear\"", 0, 0},
        {" reduction=\"sectional\"", 0, 1},
        {" reduction=\"none\"", 0, -1},
        {" reduction=\"normal\"", 0, 0},
        {" AC=\"x\" dates=\"1990\" reduction=\"none\"", 0, -1},
    };
    for (const Case& c : cases) {
        // The attributes are joined directly to the tag name, so each non-empty case has to begin
        // with a space.
        StandardListing listing(std::string("<listing") + c.attributes + "></listing>");
        EXPECT_TRUE(listing.composed()) << c.attributes << ": " << listing.message();
        EXPECT_EQ(listing.composer().extraPairs(), c.extraPairs) << c.attributes;
        EXPECT_EQ(listing.composer().reductionMode(), c.reductionMode) << c.attributes;
    }
}

TEST(ListingParser, SkipsUnknownAttributesExceptFirstOnAPart) {
    // Unknown attributes are skipped on <listing> and <a> wherever they stand, and on <p> once a
    // known one has been read: extra follows mg here, and fn after it is still read, which gives
    // the ^1 in both cells.
    StandardListing listing("<listing x=\"1\"><a AC=\"7\" zz=\"2\" loc=\"FRONT\"><p mg=\"1001\" "
                            "extra=\"3\" fn=\"f1\"/></a></listing>");
    ASSERT_TRUE(listing.composed()) << listing.message();
    EXPECT_THAT(RowTexts(listing.composer().frontRows()), ElementsAre("0 KELVRA [1001^1|1001^1]"));

    // The same kind of unknown attribute placed first refuses the part, even though a valid mg
    // follows it.
    StandardListing refused("<listing><a loc=\"FRONT\"><p zz=\"2\" mg=\"1001\"/></a></listing>");
    EXPECT_EQ(refused.message(), "Missing valid <p> attributes.\n");
}

// Each case is right up to the step whose message it expects, so the message tells how far reading
// got. The text is compared whole, including the line break at its end.
TEST(ListingParser, StopsWithTheMessageOfTheStepThatFailed) {
    struct Case {
        const char* listing;
        const char* message;
    };
    // Some neighbouring cases mark limits. <listing/> and <a/> are refused as starts, while <p/>
    // must be self-closing and fails only for its missing attributes. A number that the catalog
    // lacks is reported with mg and gen as read, so gen="300" shows an empty mg, whereas gen="0"
    // and gen="x" count as missing attributes. A wrong closing tag and the end of the text give
    // the same message for </listing>.
    const Case cases[] = {
        {"<a></a>", "Bad start of listing.\n"},
        {"<listing/>", "Bad start of listing.\n"},
        {"<listing reduction=\"Sectional\"></listing>", "Unknown reduction mode.\n"},
        {"<listing><b></b></listing>", "Bad start of <a>.\n"},
        {"<listing><a/></listing>", "Bad start of <a>.\n"},
        {"<listing><a><q/></a></listing>", "Bad start of <p>.\n"},
        {"<listing><a loc=\"FRONT\"><p/></a></listing>", "Missing valid <p> attributes.\n"},
        {"<listing><a loc=\"FRONT\"><p mg=\"ABC\"/></a></listing>",
         "Missing valid <p> attributes.\n"},
        {"<listing><a loc=\"FRONT\"><p gen=\"0\"/></a></listing>",
         "Missing valid <p> attributes.\n"},
        {"<listing><a loc=\"FRONT\"><p gen=\"x\"/></a></listing>",
         "Missing valid <p> attributes.\n"},
        {"<listing><a><p mg=\"1001\"/></a></listing>", "Missing valid <p> attributes.\n"},
        {"<listing><a loc=\"FRONT\"><p mg=\"1001\"></p></a></listing>", "Bad end of <p>.\n"},
        {"<listing><a loc=\"FRONT\"><p mg=\"5555\"/></a></listing>",
         "Unexpected p: mg=\"5555\" gen=0.\n"},
        {"<listing><a loc=\"FRONT\"><p gen=\"300\"/></a></listing>",
         "Unexpected p: mg=\"\" gen=300.\n"},
        {"<listing><a loc=\"FRONT\"><p mg=\"1001\" su=\"7777\"/></a></listing>",
         "Unexpected superseding part: su=\"7777\"\n"},
        {"<listing><a loc=\"FRONT\"><p mg=\"1001\"/></b></listing>", "Bad </a>.\n"},
        {"<listing><a loc=\"FRONT\"></a></lis>", "Bad </listing>.\n"},
        {"<listing><a loc=\"FRONT\"></a>", "Bad </listing>.\n"},
        {"<listing><p mg=\"1001\"/></listing>", "Bad start of <a>.\n"},
    };
    for (const Case& c : cases) {
        StandardListing listing(c.listing);
        // These are expectations and not assertions, so one wrong message does not hide the cases
        // after it.
        EXPECT_FALSE(listing.composed()) << c.listing;
        EXPECT_EQ(listing.message(), c.message) << c.listing;
    }
}

TEST(ListingParser, DropsGenericRemarksWithoutFootnotes) {
    // Five entries leave three rows, in the order of the text. Entry 650 stays only in the form
    // that carries f1, while 100 and 500 stay without a footnote, so the rule applies to certain
    // generic numbers and not to generic entries in general. Entry 850 leaves no row of its own
    // here.
    StandardListing listing("<listing><a loc=\"FRONT\"><p gen=\"850\" fn=\"f1\"/><p gen=\"650\"/>"
                            "<p gen=\"650\" fn=\"f1\"/><p gen=\"100\"/><p gen=\"500\"/></a>"
                            "</listing>");
    ASSERT_TRUE(listing.composed()) << listing.message();
    EXPECT_THAT(RowTexts(listing.composer().frontRows()),
                ElementsAre("0 KELVRA [gen650^1|gen650^1]", "0 KELVRA [gen100|gen100]",
                            "0 KELVRA [gen500|gen500]"));
}

} // namespace
} // namespace tarq::testing
