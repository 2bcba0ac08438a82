// Finishing a listing: extra pairs, sectional reduction and the row checks that refuse parts
// standing alone or pair-priced parts used singly.

#include "tests/listing/listing_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarq::testing {
namespace {

using ::testing::ElementsAre;

// Collects the pairCopy of each row in list order. RowText does not include this field, so the
// tests compare it separately: 0 for the notice row, 1 for rows of the first pair and 2 for rows
// of the second.
std::vector<std::int32_t> PairCopies(const RowList& rows) {
    std::vector<std::int32_t> copies;
    for (const ListingRow& row : rows)
        copies.push_back(row.pairCopy);
    return copies;
}

TEST(ExtraPairs, DoubleEveryPartRowOfTheAxle) {
    StandardListing listing("<listing extra=\"Front\"><a loc=\"FRONT\"><p mg=\"1001\"/>"
                            "<p mg=\"2001\"/></a><a loc=\"REAR\"><p mg=\"1002\"/></a></listing>");
    ASSERT_TRUE(listing.composed()) << listing.message();
    const RowList& front = listing.composer().frontRows();
    // Each part row is followed at once by its copy, which keeps the sort key but has "(Second
    // Pair)" in place of the product name. The keys 0 and 2 are twice the fixture categories 0 and
    // 1. The rear axle is not named in the extra attribute, so it gets neither copies nor a
    // notice.
    EXPECT_THAT(RowTexts(front),
                ElementsAre("-1 (4 Units Required on Front)", "0 KELVRA [1001|1001]",
                            "0 (Second Pair) [1001|1001]", "2 LUMIVAL [2001|2001]",
                            "2 (Second Pair) [2001|2001]"));
    EXPECT_THAT(PairCopies(front), ElementsAre(0, 1, 2, 1, 2));
    EXPECT_THAT(RowTexts(listing.composer().rearRows()), ElementsAre("0 KELVRA [1002|1002]"));
}

TEST(ExtraPairs, KeepSupersedingRowsWithTheirPair) {
    StandardListing listing("<listing extra=\"Rear\"><a loc=\"REAR\"><p mg=\"1001\" su=\"1002\"/>"
                            "<p mg=\"1002\"/></a></listing>");
    ASSERT_TRUE(listing.composed()) << listing.message();
    const RowList& rear = listing.composer().rearRows();
    // Row and superseding row are copied as one group, giving keys 0, 1, 0, 1. Copying row by row
    // would give 0, 0, 1, 1 and part 1002 from the 1001 it replaces. The superseding row has no
    // label and takes the pair number of the row above it.
    EXPECT_THAT(RowTexts(rear),
                ElementsAre("-1 (4 Units Required on Rear)", "0 KELVRA [1001|1001]",
                            "1 [1002|1002]", "0 (Second Pair) [1001|1001]", "1 [1002|1002]"));
    EXPECT_THAT(PairCopies(rear), ElementsAre(0, 1, 1, 2, 2));
}

TEST(ExtraPairs, AreForRideControlOnly) {
    // The last argument selects product group 1. Even with both axles named, the kit row is not
    // doubled and no four-unit notice appears.
    StandardListing listing("<listing extra=\"Front Rear\"><a><p mg=\"12001\"/></a></listing>", 1);
    ASSERT_TRUE(listing.composed()) << listing.message();
    EXPECT_THAT(RowTexts(listing.composer().rearRows()),
                ElementsAre("-1 STREERING STABILIZER", "24 Complete Kit [12001(x)|12001]"));
}

TEST(ExtraPairs, RefuseASupersedingRowAwayFromItsPart) {
    // Left and right cells superseded by different parts give two superseding rows.
    StandardListing listing(
        "<listing extra=\"Rear\">"
        "<a loc=\"REAR\" side=\"LEFT\"><p mg=\"1001\" su=\"1002\"/></a>"
        "<a loc=\"REAR\" side=\"RIGHT\"><p mg=\"1001\" su=\"1003\"/></a>"
        "<a loc=\"REAR\"><p mg=\"1002\"/></a><a loc=\"REAR\" side=\"RIGHT\"><p mg=\"1003\"/></a>"
        "</listing>");
    // Only one of the two superseding rows can stand directly below the 1001 row, so the other has
    // no part row right above it to be copied with. Composing then fails as a whole instead of
    // leaving one of them out.
    EXPECT_FALSE(listing.composed());
    EXPECT_EQ(listing.message(), "Extra superseding part problem.\n");
}

// A listing that opens with `listingStart` and holds one front element per block, headed
// "Drive Axle", "Tag Axle" and "Rear Crew Cab" in turn (at most three blocks).
std::string SectionalListing(std::string listingStart, const std::vector<const char*>& blocks) {
    // The heading is chosen by the block's position, so blocks with the same parts still begin
    // under different headings. That lets a test see whether folding removed the headings or kept
    // them.
    const char* const headings[] = {"Drive Axle", "Tag Axle", "Rear Crew Cab"};
    std::string text = std::move(listingStart);
    for (std::size_t i = 0; i < blocks.size(); ++i)
        text += std::string("<a u=\"") + headings[i] + "\" loc=\"FRONT\">" + blocks[i] + "</a>";
    return text + "</listing>";
}

TEST(SectionalReduction, FoldsRepeatedBlocks) {
    struct Case {
        const char* name;
        std::vector<const char*> blocks; // the parts of one element each
        std::vector<std::string> rows;
    };
    // Shocks and kits are compared separately across the blocks. Equal shocks are shown once
    // without block headings; equal kits are shown once under the FENDRA heading. If only the kits
    // are equal, the blocks stay whole and the kits appear once more at the end. If only the
    // shocks are equal, the kits follow under FENDRA, each with its block's heading. If neither is
    // equal, nothing is folded. A single block keeps its own heading, and gets the FENDRA line
    // only if it also has shocks.
    const Case cases[] = {
        {"equal shocks and kits",
         {"<p mg=\"1001\"/><p mg=\"9001\"/>", "<p mg=\"1001\"/><p mg=\"9001\"/>",
          "<p mg=\"1001\"/><p mg=\"9001\"/>"},
         {"0 KELVRA [1001|1001]", "-1 FENDRA", "18 Mounting Kit [9001|9001]"}},
        {"differing shocks, equal kits",
         {"<p mg=\"1001\"/><p mg=\"9001\"/>", "<p mg=\"1002\"/><p mg=\"9001\"/>"},
         {"-1 Drive Axle", "0 KELVRA [1001|1001]", "18 Mounting Kit [9001|9001]", "-1 Tag Axle",
          "0 KELVRA [1002|1002]", "18 Mounting Kit [9001|9001]", "-1 FENDRA",
          "18 Mounting Kit [9001|9001]"}},
        {"equal shocks, differing kits",
         {"<p mg=\"1001\"/><p mg=\"9001\"/>", "<p mg=\"1001\"/><p mg=\"9002\"/>"},
         {"0 KELVRA [1001|1001]", "-1 FENDRA", "-1 Drive Axle", "18 Mounting Kit [9001|9001]",
          "-1 Tag Axle", "18 Mounting Kit [9002|9002]"}},
        {"equal shocks, no kits",
         {"<p mg=\"1001\"/><p mg=\"2001\"/>", "<p mg=\"1001\"/><p mg=\"2001\"/>"},
         {"0 KELVRA [1001|1001]", "2 LUMIVAL [2001|2001]"}},
        {"one block",
         {"<p mg=\"1001\"/><p mg=\"9001\"/>"},
         {"-1 Drive Axle", "0 KELVRA [1001|1001]", "-1 FENDRA", "18 Mounting Kit [9001|9001]"}},
        {"one block of kits only",
         {"<p mg=\"9001\"/>"},
         {"-1 Drive Axle", "18 Mounting Kit [9001|9001]"}},
        {"differing everything: left as it is",
         {"<p mg=\"1001\"/><p mg=\"9001\"/>", "<p mg=\"1002\"/><p mg=\"9002\"/>"},
         {"-1 Drive Axle", "0 KELVRA [1001|1001]", "18 Mounting Kit [9001|9001]", "-1 Tag Axle",
          "0 KELVRA [1002|1002]", "18 Mounting Kit [9002|9002]"}},
    };
    for (const Case& c : cases) {
        StandardListing listing(SectionalListing("<listing reduction=\"sectional\">", c.blocks));
        ASSERT_TRUE(listing.composed()) << c.name << ": " << listing.message();
        // Whole vectors are compared, so a row too many, a missing heading or a changed order each
        // fail the case.
        EXPECT_EQ(RowTexts(listing.composer().frontRows()), c.rows) << c.name;
    }
}

// Folding removes the headings before the rows it keeps, but not what the kept rows still
// need: the four-unit notice over their doubled rows, and the OEM line above a kept part; an
// OEM line goes only where its own part goes.
TEST(SectionalReduction, KeepsTheFourUnitNoticeAndTheOemLinesOfKeptRows) {
    struct Case {
        const char* name;
        const char* listingStart;
        std::vector<const char*> blocks; // the parts of one element each
        std::vector<std::string> rows;
    };
    // With four units, the notice stays first and the kept kits are doubled like the shocks, so
    // each 18 row has its "(Second Pair)" copy. An OEM row has key -4 and stands directly above
    // its part. In the fourth case the shock's OEM line therefore appears once, with the kept
    // shock, and not again among the kits listed per block. In the last case it comes below the
    // FENDRA heading, next to its kit.
    const Case cases[] = {
        {"four units, equal blocks",
         "<listing reduction=\"sectional\" extra=\"Front\">",
         {"<p mg=\"1001\"/><p mg=\"9001\"/>", "<p mg=\"1001\"/><p mg=\"9001\"/>"},
         {"-1 (4 Units Required on Front)", "0 KELVRA [1001|1001]", "0 (Second Pair) [1001|1001]",
          "-1 FENDRA", "18 Mounting Kit [9001|9001]", "18 (Second Pair) [9001|9001]"}},
        {"four units, differing kits copied with their headings",
         "<listing reduction=\"sectional\" extra=\"Front\">",
         {"<p mg=\"1001\"/><p mg=\"9001\"/>", "<p mg=\"1001\"/><p mg=\"9002\"/>"},
         {"-1 (4 Units Required on Front)", "0 KELVRA [1001|1001]", "0 (Second Pair) [1001|1001]",
          "-1 FENDRA", "-1 Drive Axle", "18 Mounting Kit [9001|9001]",
          "18 (Second Pair) [9001|9001]", "-1 Tag Axle", "18 Mounting Kit [9002|9002]",
          "18 (Second Pair) [9002|9002]"}},
        {"OEM line of the first shock",
         "<listing reduction=\"sectional\">",
         {"<p mg=\"1001\" oe=\"12,34\"/><p mg=\"9001\"/>",
          "<p mg=\"1001\" oe=\"12,34\"/><p mg=\"9001\"/>"},
         {"-4 OEM 12, 34", "0 KELVRA [1001|1001]", "-1 FENDRA", "18 Mounting Kit [9001|9001]"}},
        {"OEM line of a shock left out of the copied kit rows",
         "<listing reduction=\"sectional\">",
         {"<p mg=\"1001\" oe=\"12,34\"/><p mg=\"9001\"/>",
          "<p mg=\"1001\" oe=\"12,34\"/><p mg=\"9002\"/>"},
         {"-4 OEM 12, 34", "0 KELVRA [1001|1001]", "-1 FENDRA", "-1 Drive Axle",
          "18 Mounting Kit [9001|9001]", "-1 Tag Axle", "18 Mounting Kit [9002|9002]"}},
        {"OEM line of a kit in blocks of kits only",
         "<listing reduction=\"sectional\">",
         {"<p mg=\"9001\" oe=\"56\"/>", "<p mg=\"9001\" oe=\"56\"/>"},
         {"-1 FENDRA", "-4 OEM 56", "18 Mounting Kit [9001|9001]"}},
    };
    for (const Case& c : cases) {
        StandardListing listing(SectionalListing(c.listingStart, c.blocks));
        ASSERT_TRUE(listing.composed()) << c.name << ": " << listing.message();
        EXPECT_EQ(RowTexts(listing.composer().frontRows()), c.rows) << c.name;
    }
}

TEST(RowChecks, RefuseLonePartsAndSinglyUsedPairParts) {
    struct Case {
        const char* elements;
        const char* message; // empty: accepted
    };
    // The pair fault names the pair-priced part, whichever side it is on: 10002 is reported both
    // when it is on the left and when it is on the right, with 10001 opposite. Two different parts
    // may share a row as long as neither is pair-priced, as 1001 and 1002 do. An element without a
    // side fills both cells, which satisfies 10002.
    const Case cases[] = {
        {"<a loc=\"FRONT\" side=\"LEFT\"><p mg=\"1001\"/></a>",
         "Part orphaned on left side: 1001\n"},
        {"<a loc=\"FRONT\" side=\"RIGHT\"><p mg=\"1001\"/></a>",
         "Part orphaned on right side: 1001\n"},
        // A pair-priced part alone on the left is a pair fault before it is an orphan.
        {"<a loc=\"FRONT\" side=\"LEFT\"><p mg=\"10002\"/></a>",
         "Pair packed/priced part not used on both sides: 10002\n"},
        {"<a loc=\"FRONT\" side=\"LEFT\"><p mg=\"10002\"/></a>"
         "<a loc=\"FRONT\" side=\"RIGHT\"><p mg=\"10001\"/></a>",
         "Pair packed/priced part not used on both sides: 10002\n"},
        {"<a loc=\"FRONT\" side=\"LEFT\"><p mg=\"10001\"/></a>"
         "<a loc=\"FRONT\" side=\"RIGHT\"><p mg=\"10002\"/></a>",
         "Pair packed/priced part not used on both sides: 10002\n"},
        {"<a loc=\"FRONT\"><p mg=\"10002\"/></a>", ""},
        {"<a loc=\"FRONT\" side=\"LEFT\"><p mg=\"1001\"/></a>"
         "<a loc=\"FRONT\" side=\"RIGHT\"><p mg=\"1002\"/></a>",
         ""},
    };
    for (const Case& c : cases) {
        StandardListing listing(std::string("<listing>") + c.elements + "</listing>");
        EXPECT_EQ(listing.message(), c.message) << c.elements;
        // An empty expected message means the listing must compose. Any other message must come
        // with a refusal, so a warning on a composed listing would fail here.
        EXPECT_EQ(listing.composed(), std::string(c.message).empty()) << c.elements;
    }
}

TEST(ListingNotes, EachFootnoteEntersOnceAndCodesMustNotCollide) {
    StandardListing shared("<listing><a loc=\"FRONT\"><p mg=\"1001\" fn=\"f1\"/>"
                           "<p mg=\"1002\" fn=\"f1  f2\"/><p mg=\"2001\" fn=\"f1\"/></a>"
                           "</listing>");
    ASSERT_TRUE(shared.composed()) << shared.message();
    // Four references in the listing name only f1 and f2, so the notes hold two entries. The two
    // blanks in "f1  f2" separate the codes without adding an empty one, and 1002 shows "^1,2".
    EXPECT_EQ(shared.composer().notes().size(), 2u);
    EXPECT_THAT(RowTexts(shared.composer().frontRows()),
                ElementsAre("0 KELVRA [1001^1|1001^1]", "0 KELVRA [1002^1,2|1002^1,2]",
                            "2 LUMIVAL [2001^1|2001^1]"));

    // Both footnotes exist in the fixture, so the refusal comes from using them together. The part
    // with f2a is read first, and the message names f2, the one that arrives second.
    StandardListing clash("<listing><a loc=\"FRONT\"><p mg=\"1001\" fn=\"f2a\"/>"
                          "<p mg=\"2001\" fn=\"f2\"/></a></listing>");
    EXPECT_FALSE(clash.composed());
    EXPECT_EQ(clash.message(), "Multiple footnote reference: \"f2\"\n");
}

} // namespace
} // namespace tarq::testing
