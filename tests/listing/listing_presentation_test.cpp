// The listing page: building it through the lookup, clicks that pick parts onto the quote and
// undo conflicting picks, the quote placed under the listing, and the manual quantity question.

#include "listing/listing_presentation.h"
#include "page/page_units.h"
#include "page/renderer.h"
#include "tests/listing/presentation_fixture.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace tarq {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::PresentedListing;

// The body of a listing without the <listing> tags, which PresentedListing takes separately from
// the attributes. It gives one front row, index 0, with the same shock on both sides.
constexpr const char* kShock = "<a loc=\"FRONT\"><p mg=\"1001\"/></a>";

// Records where texts and rules are drawn, and the text colour of each text.
class PositionRenderer : public Renderer {
public:
    // The visible area is far larger than the pages drawn here, so the listing and the quote under
    // it are both in view.
    PositionRenderer() : Renderer(96, 96) {
        SetVisible({-Points(1000), -Points(1000), Points(3000), Points(3000)});
    }
    // Returns the replaced colour so that the caller can restore it. The colour is part of each
    // text's string, so a picked cell changes its entry even though its position stays the same.
    PageColour SetTextColor(PageColour colour) override {
        const PageColour previous = colour_;
        colour_ = colour;
        return previous;
    }
    void RenderRule(std::int32_t x1, std::int32_t y1, std::int32_t, std::int32_t, std::int32_t,
                    PageColour) override {
        calls.push_back("rule " + std::to_string(x1) + "," + std::to_string(y1));
    }
    void RenderRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                    std::int32_t, PageColour) override {}
    void RenderLineArt(std::int32_t, std::int32_t, const char*, const float*,
                       const PageRect*) override {}
    void RenderText(std::int32_t x, std::int32_t y, std::uint32_t, const std::uint32_t*) override {
        calls.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " +
                        std::to_string(colour_));
        textYs.push_back(y);
    }

    std::vector<std::string> calls;
    // Holds an entry per text and none for rules, so its indexes do not match those of calls.
    std::vector<std::int32_t> textYs;

private:
    PageColour colour_ = 0;
};

TEST(ListingPresentation, BuildsTheListingAndPlacesTheEmptyQuoteUnderIt) {
    PresentedListing page(kShock);
    ASSERT_TRUE(page.built) << page.catalog.diagnostics.str();
    const ListingComposer& composer = page.presentation.composer();
    EXPECT_FALSE(composer.title().Extent().IsEmpty());
    // The page moves the listing 4 pt right and down and does not add a margin around it: a
    // listing whose left edge is at 100 pt appears at 104 pt with its size unchanged.
    EXPECT_EQ(page.presentation.Extent(), Offset(composer.Extent(), Points(4), Points(4)));
    // Even an empty quote has a position, directly below the listing at the left margin. With a
    // height of 0 it adds nothing to the page.
    EXPECT_EQ(page.presentation.QuotePosition(),
              (PagePoint{Points(4), page.presentation.Extent().bottom}));
    EXPECT_EQ(page.presentation.QuoteHeight(), 0);
}

TEST(ListingPresentation, ClickingALabelPicksBothCellsAndClickingAgainUnpicksThem) {
    PresentedListing page(kShock);
    ASSERT_TRUE(page.built);
    ASSERT_TRUE(page.ClickFront(0));
    // Picks gives one string per front row, heading rows included, with L and R for the picked
    // cells.
    EXPECT_THAT(page.Picks(), ElementsAre("LR"));
    // A quote line reads as part number, quantity picked from the listing, and quantity entered by
    // hand. Both cells of an ordinary part count one unit each, hence 2.
    EXPECT_THAT(page.QuoteLines(), ElementsAre("1001 2 0"));
    // The flags of the highlight are cleared after the release.
    const ListingRow& row = page.presentation.composer().frontRows().front();
    // The three flags hold 0, 1 or 2, so a sum of 0 means that each one is clear.
    EXPECT_EQ(row.labelSelected + row.leftSelected + row.rightSelected, 0);

    ASSERT_TRUE(page.ClickFront(0));
    // The second click on the same label takes both picks back, and the quote line disappears
    // along with its quantity instead of staying with 0.
    EXPECT_THAT(page.Picks(), ElementsAre(""));
    EXPECT_THAT(page.QuoteLines(), IsEmpty());
    EXPECT_EQ(page.presentation.QuoteHeight(), 0);
}

TEST(ListingPresentation, HighlightsTheItemUnderThePointerUntilTheButtonIsReleased) {
    PresentedListing page(kShock);
    ASSERT_TRUE(page.built);
    const ListingRow& row = page.presentation.composer().frontRows().front();
    // The rectangle is asked for with the 4 pt inset at which the page draws its listing. The
    // pointer is then put in its centre, so the test does not depend on font measures.
    const PageRect label = *DrawnItemRect(page.presentation.composer(), {Points(4), Points(4)},
                                          ListingSection::kFront, 0, ListingItem::kLabel);
    TrackingContext pointer = page.PointerAt(CentreOf(label));
    // The same context goes through all the steps below, as tracking reads the pointer from it and
    // writes the areas back into it.
    EXPECT_EQ(page.presentation.Track(pointer, kTrackPointerMoved), ListingComposer::kHitLabel);
    EXPECT_TRUE(pointer.highlight);
    // The focus area covers the label alone, while the redraw area must cover everything whose
    // look changes. Since the label concerns both cells, that area reaches beyond the left cell
    // too.
    EXPECT_EQ(pointer.focusArea, Inflate(label, Points(1) / 2, Points(1) / 2));
    EXPECT_LT(pointer.redrawArea.left, label.left - Points(76)); // both cells join it
    EXPECT_EQ((std::vector<int>{row.labelSelected, row.leftSelected, row.rightSelected}),
              (std::vector<int>{1, 1, 1}));
    // Pressing raises the flags from 1 to 2 on the label and on both concerned cells, which
    // switches them to the pressed colours.
    page.presentation.Track(pointer, kTrackButtonPressed);
    EXPECT_EQ((std::vector<int>{row.labelSelected, row.leftSelected, row.rightSelected}),
              (std::vector<int>{2, 2, 2}));
    // Cancelling clears the flags, and it is this state that decides what a release does: with
    // nothing highlighted, the release picks nothing although the pointer is still over the label.
    page.presentation.Track(pointer, kTrackCancelled);
    EXPECT_EQ(row.labelSelected + row.leftSelected + row.rightSelected, 0);
    page.presentation.Track(pointer, kTrackButtonReleased); // nothing is highlighted any more
    EXPECT_THAT(page.QuoteLines(), IsEmpty());

    // A position far outside the page in both directions leaves the context without a highlight.
    TrackingContext outside = page.PointerAt({Points(2000), Points(2000)});
    EXPECT_EQ(page.presentation.Track(outside, kTrackPointerMoved), ListingComposer::kHitOutside);
    EXPECT_FALSE(outside.highlight);
}

// Each case makes a single click and compares both results of it: the picked cells per row and the
// lines of the quote.
TEST(ListingPresentation, PicksUnitsPairsAndOnlyOrdinaryParts) {
    using Item = ListingItem;
    struct Case {
        const char* name;
        const char* body;
        Item item;
        std::vector<std::string> picks;
        std::vector<std::string> lines;
    };
    // The boot kit is priced as a pair, so a click on its left cell picks both cells but counts 1.
    // In the one-sided replacement the right pick stays in the part row and the left one goes to
    // the row below, which gives two lines of one unit. Where both sides are replaced, the part
    // row stays empty and the superseding row gets both picks.
    const Case cases[] = {
        {"a cell picks its own side", kShock, Item::kRight, {"R"}, {"1001 1 0"}},
        {"a pair-priced part is one pair",
         "<a loc=\"FRONT\"><p mg=\"10002\"/></a>",
         Item::kLeft,
         {"", "LR"},
         {"10002 1 0"}},
        {"a generic entry is not picked",
         "<a loc=\"FRONT\" side=\"LEFT\"><p mg=\"1001\"/></a>"
         "<a loc=\"FRONT\" side=\"RIGHT\"><p gen=\"100\"/></a>",
         Item::kLabel,
         {"L"},
         {"1001 1 0"}},
        {"a label concerns a one-sided replacement on its side only",
         "<a loc=\"FRONT\" side=\"LEFT\"><p mg=\"1001\" su=\"1002\"/></a>"
         "<a loc=\"FRONT\" side=\"RIGHT\"><p mg=\"1001\"/></a>"
         "<a loc=\"FRONT\" side=\"LEFT\"><p mg=\"1002\"/></a>",
         Item::kLabel,
         {"R", "L"},
         {"1001 1 0", "1002 1 0"}},
        {"a superseded row's label picks the superseding part",
         "<a loc=\"FRONT\"><p mg=\"1001\" su=\"1002\"/><p mg=\"1002\"/></a>",
         Item::kLabel,
         {"", "LR"},
         {"1002 2 0"}},
    };
    for (const Case& c : cases) {
        PresentedListing page(c.body);
        ASSERT_TRUE(page.built) << c.name << ": " << page.catalog.diagnostics.str();
        // A negative sort key marks a heading row. The part to click is then the second row, as
        // with the boot kit.
        const std::size_t row =
            page.presentation.composer().frontRows().front().sortKey < 0 ? 1 : 0;
        ASSERT_TRUE(page.ClickFront(row, c.item)) << c.name;
        EXPECT_EQ(page.Picks(), c.picks) << c.name;
        EXPECT_EQ(page.QuoteLines(), c.lines) << c.name;
    }
}

TEST(ListingPresentation, AConcernedCellWithoutAPartIsLeftAlone) {
    PresentedListing page(kShock);
    ASSERT_TRUE(page.built);
    // The part is removed from the right cell after the page is built. The label still concerns
    // both sides, so the click has to pass over the missing part without following the null
    // pointer, and the left pick counts 1.
    page.presentation.composer().frontRows().front().right.part = nullptr;
    ASSERT_TRUE(page.ClickFront(0));
    EXPECT_THAT(page.Picks(), ElementsAre("L"));
    EXPECT_THAT(page.QuoteLines(), ElementsAre("1001 1 0"));
}

TEST(ListingPresentation, GenericEntriesOnBothSidesChangeNothing) {
    PresentedListing page("<a loc=\"FRONT\"><p gen=\"500\"/></a>");
    ASSERT_TRUE(page.built);
    // The click is still carried out, but neither side has an ordinary part to pick. No quote line
    // appears, so the page keeps the extent of the inset listing.
    ASSERT_TRUE(page.ClickFront(0));
    EXPECT_THAT(page.Picks(), ElementsAre(""));
    EXPECT_THAT(page.QuoteLines(), IsEmpty());
    EXPECT_EQ(page.presentation.Extent(),
              Offset(page.presentation.composer().Extent(), Points(4), Points(4)));
}

TEST(ListingPresentation, PickingUndoesConflictingPicks) {
    struct Case {
        const char* name;
        const char* attributes;
        const char* body;
        // Indexes count heading rows, so a part under a heading is one further down than its place
        // among the parts.
        std::vector<std::size_t> clicks; // front row labels, in order
        std::vector<std::string> picks;
        std::vector<std::string> lines;
    };
    // The shock and the boot kit are clicked in both orders and give the same quote lines in the
    // same order, so the result does not depend on which came first. With two headings the parts
    // are at rows 1 and 3. With an extra front pair, rows 1 and 2 both carry 1001, so picking both
    // gives 2 + 2 = 4 units on one line. Clicking 2001 at row 3 afterwards has to clear both
    // copies and leaves 2 units of the other part.
    const Case cases[] = {
        {"a second shock unpicks the first",
         "",
         "<a loc=\"FRONT\"><p mg=\"1001\"/><p mg=\"2001\"/></a>",
         {0, 1},
         {"", "LR"},
         {"2001 2 0"}},
        {"a boot kit keeps the shock",
         "",
         "<a loc=\"FRONT\"><p mg=\"1001\"/><p mg=\"10001\"/></a>",
         {0, 2},
         {"LR", "", "LR"},
         {"1001 2 0", "10001 2 0"}},
        {"a shock keeps the boot kit",
         "",
         "<a loc=\"FRONT\"><p mg=\"1001\"/><p mg=\"10001\"/></a>",
         {2, 0},
         {"LR", "", "LR"},
         {"1001 2 0", "10001 2 0"}},
        {"a partner heading keeps its pick",
         "",
         "<a u=\"Outer Front (Short Shock) at Lower Mounting (2 Req'd)\" loc=\"FRONT\">"
         "<p mg=\"1001\"/></a>"
         "<a u=\"Inner Front (Long Shock) at Lower Mounting (2 Req'd)\" loc=\"FRONT\">"
         "<p mg=\"1002\"/></a>",
         {1, 3},
         {"", "LR", "", "LR"},
         {"1001 2 0", "1002 2 0"}},
        {"another unit's heading does not",
         "",
         "<a u=\"Tag Axle\" loc=\"FRONT\"><p mg=\"1001\"/></a>"
         "<a u=\"Drive Axle\" loc=\"FRONT\"><p mg=\"1002\"/></a>",
         {1, 3},
         {"", "", "", "LR"},
         {"1002 2 0"}},
        {"the second copy of an extra pair keeps the first",
         "extra=\"Front\"",
         "<a loc=\"FRONT\"><p mg=\"1001\"/><p mg=\"2001\"/></a>",
         {1, 2},
         {"", "LR", "LR", "", ""},
         {"1001 4 0"}},
        {"another part unpicks both copies",
         "extra=\"Front\"",
         "<a loc=\"FRONT\"><p mg=\"1001\"/><p mg=\"2001\"/></a>",
         {2, 1, 3},
         {"", "", "", "LR", ""},
         {"2001 2 0"}},
    };
    for (const Case& c : cases) {
        PresentedListing page(c.body, c.attributes);
        ASSERT_TRUE(page.built) << c.name << ": " << page.catalog.diagnostics.str();
        // Clicks build on one another, so a failed one ends the test instead of letting later
        // picks be compared.
        for (std::size_t row : c.clicks)
            ASSERT_TRUE(page.ClickFront(row)) << c.name << ", row " << row;
        EXPECT_EQ(page.Picks(), c.picks) << c.name;
        EXPECT_EQ(page.QuoteLines(), c.lines) << c.name;
    }
}

TEST(ListingPresentation, KeepsOnePickPerSideAmongAPartAndItsSupersedingRow) {
    PresentedListing page("<a loc=\"FRONT\"><p mg=\"1001\" su=\"1002\"/><p mg=\"1002\"/></a>");
    ASSERT_TRUE(page.built) << page.catalog.diagnostics.str();
    // Step by step: the left 1001 is picked, then the left 1002 replaces it, as they are
    // alternatives for the same side. The right 1001 joins without touching the left pick, because
    // the conflict is settled for each side separately. One unit of each part remains.
    ASSERT_TRUE(page.ClickFront(0, ListingItem::kLeft));
    EXPECT_THAT(page.Picks(), ElementsAre("L", ""));
    ASSERT_TRUE(page.ClickFront(1, ListingItem::kLeft));
    EXPECT_THAT(page.Picks(), ElementsAre("", "L"));
    ASSERT_TRUE(page.ClickFront(0, ListingItem::kRight));
    EXPECT_THAT(page.Picks(), ElementsAre("R", "L"));
    EXPECT_THAT(page.QuoteLines(), ElementsAre("1001 1 0", "1002 1 0"));
}

TEST(ListingPresentation, CentresTheQuoteUnderTheListingAndGrowsThePage) {
    PresentedListing page(kShock);
    ASSERT_TRUE(page.built);
    // Copied before the click, since the page's extent grows as soon as the quote has a line.
    const PageRect listing = page.presentation.Extent();
    ASSERT_TRUE(page.ClickFront(0));
    const Quote& quote = page.presentation.quote();
    ASSERT_GT(page.presentation.QuoteHeight(), 0);
    EXPECT_EQ(page.presentation.QuoteHeight(), quote.Extent().Height());
    const PagePoint at = page.presentation.QuotePosition();
    EXPECT_EQ(at.y, listing.bottom);
    // The quote is centred under the middle of the listing but does not go left of the 4 pt
    // margin. With a listing from 104 pt that is 100 pt wide, the centre is 154 pt: a quote 200 pt
    // wide starts at 4 + 154 - 104 = 54 pt, while one 400 pt wide would start at -46 pt and is
    // moved to 4 pt.
    const std::int32_t centre = listing.left + listing.Width() / 2;
    const std::int32_t quoteCentre = Points(4) + quote.Extent().Width() / 2;
    EXPECT_EQ(at.x, std::max(Points(4), Points(4) + centre - quoteCentre));
    const PageRect quoteArea = Offset(quote.Extent(), at);
    // The page is the smallest rectangle around the listing and the quote, so a wide quote widens
    // the page as well.
    EXPECT_EQ(page.presentation.Extent(), Union(listing, quoteArea));
    // The page grew, so the view lays it out again; the new quote is repainted too, from its
    // header's ink down, inside its extent.
    EXPECT_FALSE(page.context.highlight);
    const PageRect header = Offset(quote.Header().Extent(), Offset(at, quote.HeaderPosition()));
    // A union that equals one of its two rectangles means that the other lies inside it. The area
    // must contain the header and must itself lie inside the quote.
    EXPECT_EQ(Union(page.context.quoteArea, header), page.context.quoteArea);
    EXPECT_EQ(Union(page.context.quoteArea, quoteArea), quoteArea);
}

TEST(ListingPresentation, AQuoteUnderAnOverlongCatalogueTitleMakesThePageTooLargeForAPage) {
    PresentedListing page(kShock);
    ASSERT_TRUE(page.built);
    const PageRect listing = page.presentation.Extent();
    // The listing alone fits, so the overflow found further down can come only from the quote.
    ASSERT_TRUE(FitsPageUnits(listing));
    // One word far wider than a page: the quote's header overflows page units.
    page.presentation.quote().SetHeaderTexts(std::string(20000, 'W'), "January 1, 2027");
    ASSERT_TRUE(page.ClickFront(0));
    // The quote is wider than the listing, so it stays at the margin, under the listing.
    EXPECT_EQ(page.presentation.QuotePosition(), (PagePoint{Points(4), listing.bottom}));
    // The extent reports the overflow instead of wrapping around to a small or negative size, and
    // it still contains the whole listing. A caller can therefore detect an oversized page with
    // FitsPageUnits.
    EXPECT_FALSE(FitsPageUnits(page.presentation.Extent()));
    EXPECT_EQ(Union(page.presentation.Extent(), listing), page.presentation.Extent());

    PositionRenderer drawn;
    // Drawing such a page still produces calls, so the visible part does not go blank because the
    // whole is too large.
    page.presentation.Draw({0, 0}, drawn);
    EXPECT_FALSE(drawn.calls.empty());
}

TEST(ListingPresentation, AReleaseRepaintsTheClickedRowAndTheQuoteApartUnlessOtherPicksWentOff) {
    struct Case {
        const char* name;
        const char* listing;
        std::size_t firstClick; // a front row, clicked by its label before the second click
        std::size_t secondClick;
        // True when the clicked row and the quote are reported as two separate areas, false when
        // one redraw area has to cover everything.
        bool apart;
    };
    // In the conflicting case, row 1 holds 2001 and the click on row 0 takes its pick away, so a
    // row other than the clicked one changes. In the last case, the label of row 0 moves the left
    // pick from 1001 down to 1002 and adds the right 1001.
    const Case cases[] = {
        {"a pick beside a free row", "<a loc=\"FRONT\"><p mg=\"1001\"/><p mg=\"10001\"/></a>", 1, 0,
         true},
        {"a pick that unpicks a conflicting row",
         "<a loc=\"FRONT\"><p mg=\"1001\"/><p mg=\"2001\"/></a>", 1, 0, false},
        {"a pick that unpicks the part row above its superseding row",
         "<a loc=\"FRONT\" side=\"LEFT\"><p mg=\"1001\" su=\"1002\"/></a>"
         "<a loc=\"FRONT\" side=\"RIGHT\"><p mg=\"1001\"/></a>"
         "<a loc=\"FRONT\" side=\"LEFT\"><p mg=\"1002\"/></a>",
         0, 0, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        PresentedListing page(test.listing);
        ASSERT_TRUE(page.built) << page.catalog.diagnostics.str();
        // Equal indexes mark the case where both clicks fall on the same row but on different
        // items. Two label clicks would take the picks back instead.
        if (test.secondClick == test.firstClick) {
            // The left cell of the part row first, then its label, which picks the superseding
            // part below instead.
            ASSERT_TRUE(page.ClickFront(test.firstClick, ListingItem::kLeft));
        } else {
            ASSERT_TRUE(page.ClickFront(test.firstClick));
        }
        // The extent and the position are both read before the second click, because a quote that
        // changes its width is centred anew and so moves as well.
        const PageRect quoteBefore =
            Offset(page.presentation.quote().Extent(), page.presentation.QuotePosition());
        ASSERT_TRUE(page.ClickFront(test.secondClick));
        const PageRect quoteAfter =
            Offset(page.presentation.quote().Extent(), page.presentation.QuotePosition());
        // The context left by the second click, with the areas that its release reported.
        const TrackingContext& released = page.context;
        if (test.apart) {
            // The quote's changed lines only, inside the old and the new quote.
            const PageRect quoteBoth = Union(quoteBefore, quoteAfter);
            EXPECT_FALSE(released.quoteArea.IsEmpty());
            // The union test again: the changed lines must not reach outside the old and the new
            // quote together.
            EXPECT_EQ(Union(quoteBoth, released.quoteArea), quoteBoth);
            // The redraw area is the clicked row's highlight, above the quote.
            EXPECT_LT(released.redrawArea.bottom, quoteAfter.top);
        } else {
            // Whatever changed is repainted: the old quote and the new one.
            EXPECT_EQ(Union(released.redrawArea, quoteBefore), released.redrawArea);
            EXPECT_TRUE(released.quoteArea.IsEmpty());
            EXPECT_EQ(Union(released.redrawArea, quoteAfter), released.redrawArea);
        }
    }
}

TEST(ListingPresentation, DrawsTheListingInsetAndTheQuoteUnderItOnceItHasALine) {
    PresentedListing page(kShock);
    ASSERT_TRUE(page.built);
    PositionRenderer listing;
    // The composer alone, drawn at the page's 4 pt inset, is the reference: as long as the quote
    // is empty, the page must give the same calls in the same order.
    page.presentation.composer().Draw({Points(4), Points(4)}, listing);
    PositionRenderer empty;
    page.presentation.Draw({0, 0}, empty);
    EXPECT_EQ(empty.calls, listing.calls);

    ASSERT_TRUE(page.ClickFront(0));
    PositionRenderer quoted;
    page.presentation.Draw({0, 0}, quoted);
    // Checked before the loop, which uses the indexes of the shorter list on the longer one.
    ASSERT_GT(quoted.calls.size(), listing.calls.size());
    // The listing as before, its picked cells in red, then the quote below it.
    std::size_t red = 0;
    // The listing is drawn first, so its calls are the first ones of the quoted page. Positions
    // stay the same, and the two that differ are the texts of the left and right cell in their new
    // colour.
    for (std::size_t i = 0; i < listing.calls.size(); ++i)
        red += quoted.calls[i] != listing.calls[i];
    EXPECT_EQ(red, 2u);
    // The texts after those of the listing belong to the quote, and each has to lie below the
    // quote's upper edge.
    for (std::size_t i = listing.textYs.size(); i < quoted.textYs.size(); ++i)
        EXPECT_GT(quoted.textYs[i], page.presentation.QuotePosition().y) << i;
}

TEST(ListingPresentation, AsksForTheManualQuantityOfTheCurrentPart) {
    // The answers are used up in order, one per question: 3, 3 again, an empty answer that
    // cancels, and -3.
    PresentedListing page(kShock, "",
                          {ScriptedUi::QuantityAnswer{3}, ScriptedUi::QuantityAnswer{3},
                           ScriptedUi::QuantityAnswer{}, ScriptedUi::QuantityAnswer{-3}});
    ASSERT_TRUE(page.built);
    PageRect area;
    // Without a current part no question is asked and no answer is used, which is why four
    // questions are found at the end although the quantity is requested five times.
    EXPECT_EQ(page.presentation.ApplyQuoteChange(kQuoteManualQuantity, area), 0); // no part
    page.settings.currentPart = &page.PartNumbered("1001");

    // The result is 0 when nothing changed, 1 when the quote changed within the same area and 2
    // when its area changed. Here the first line appears, with 0 picked and 3 entered by hand.
    EXPECT_EQ(page.presentation.ApplyQuoteChange(kQuoteManualQuantity, area), 2);
    EXPECT_THAT(page.QuoteLines(), ElementsAre("1001 0 3"));
    // The quote was empty before, so the area to repaint is the new quote alone.
    EXPECT_EQ(area, Offset(page.presentation.quote().Extent(), page.presentation.QuotePosition()));
    // Entering the quantity that is already set counts as no change.
    EXPECT_EQ(page.presentation.ApplyQuoteChange(kQuoteManualQuantity, area), 0); // unchanged

    // Picking from the listing leaves the manual quantity alone, so the line now has 2 picked and
    // 3 by hand.
    ASSERT_TRUE(page.ClickFront(0));
    EXPECT_EQ(page.presentation.ApplyQuoteChange(kQuoteManualQuantity, area), 0); // cancelled
    const PageRect before =
        Offset(page.presentation.quote().Extent(), page.presentation.QuotePosition());
    const int code = page.presentation.ApplyQuoteChange(kQuoteManualQuantity, area);
    const PageRect after =
        Offset(page.presentation.quote().Extent(), page.presentation.QuotePosition());
    // Whether the text of -3 alters the quote's size depends on font measures, so the expected
    // code is derived from the two rectangles.
    EXPECT_EQ(code, after == before ? 1 : 2);
    // Old and new quote together, so that nothing of the old one stays on the page if it was
    // larger.
    EXPECT_EQ(area, Union(before, after));
    // A negative manual quantity is kept as entered, even where it exceeds the 2 picked units.
    EXPECT_THAT(page.QuoteLines(), ElementsAre("1001 2 -3"));

    std::vector<std::string> shown;
    for (const ScriptedUi::Question& question : page.ui.Questions()) {
        shown.push_back(question.text + " @" + std::to_string(question.quantity));
    }
    // The number after @ is the quantity offered in the question, which is the manual one in
    // force. It is 0 at first and 3 afterwards, still 3 in the last question because the cancelled
    // one changed nothing. The text follows the picks and goes from none to 2.
    EXPECT_THAT(shown, ElementsAre("1001\nKelvra Shock\nnone selected from listing @0",
                                   "1001\nKelvra Shock\nnone selected from listing @3",
                                   "1001\nKelvra Shock\n2 selected from listing @3",
                                   "1001\nKelvra Shock\n2 selected from listing @3"));
    EXPECT_EQ(page.ui.UnexpectedQuestions(), 0);
}

TEST(ListingPresentation, PassesSettingChangesToTheQuoteAtItsPosition) {
    PresentedListing page(kShock);
    ASSERT_TRUE(page.built);
    PageRect area;
    // An empty quote accepts the change with code 1, as it has no lines whose size could alter.
    EXPECT_EQ(page.presentation.ApplyQuoteChange(kQuoteDiscountChanged, area), 1);
    ASSERT_TRUE(page.ClickFront(0));
    // The setting is changed first and then announced: the quote takes the discount from the
    // shared settings, and ApplyQuoteChange carries only the kind of change.
    page.settings.discount = 10;
    const PageRect before = page.presentation.Extent();
    // With a line in the quote, the discount makes it taller, so the code is 2 and the page's
    // lower edge moves down.
    EXPECT_EQ(page.presentation.ApplyQuoteChange(kQuoteDiscountChanged, area), 2);
    EXPECT_GT(page.presentation.Extent().bottom, before.bottom);
    // The reported area is in page coordinates: it lies inside the new page and does not begin
    // above the quote, so the listing need not be repainted.
    EXPECT_EQ(Union(area, page.presentation.Extent()), page.presentation.Extent());
    EXPECT_GE(area.top, page.presentation.QuotePosition().y);
}

} // namespace
} // namespace tarq
