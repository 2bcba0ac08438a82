// The view's arithmetic: zoom resolutions and limits, scroll sizes, the centre kept over a
// zoom, repaint rectangles, and the print layout with its blocks, content and sheets.

#include "app/print_layout.h"
#include "app/view_zoom.h"
#include "page/page_units.h"

#include <gtest/gtest.h>

namespace tarq {
namespace {

// Feeds resolutions, sizes and rectangles in by hand and compares the results exactly, so the
// rounding is part of what is checked. The zoom tests turn page areas and scroll positions into
// device pixels at a given resolution. The print tests first place the header and date blocks on
// their own, then lay out whole pages built by Request. Those pages differ in content kind and
// height alone, so their sheet limits all follow from one content start at y 50.
TEST(ViewZoom, ResolutionsOfTheZoomLevels) {
    // Each level is scaled from the base resolution, not from the rounded level before it: 96 ×
    // 1.25^4 is 234.4, giving 234, while 188 × 1.25 would give 235. Level -1 is three quarters of
    // the base, not 1/1.25 of it.
    const struct {
        int level;
        DeviceResolution zoomed;
    } kLevels[] = {
        {-1, {72, 75}},  {0, {96, 100}},  {1, {120, 125}},
        {2, {150, 156}}, {3, {188, 195}}, {4, {234, 244}},
    };
    for (const auto& level : kLevels)
        EXPECT_EQ(ZoomedResolution({96, 100}, level.level), level.zoomed) << level.level;
}

TEST(ViewZoom, ZoomsBetweenMinusOneAndFour) {
    EXPECT_TRUE(CanZoomIn(3));
    EXPECT_FALSE(CanZoomIn(4));
    EXPECT_TRUE(CanZoomOut(0));
    EXPECT_FALSE(CanZoomOut(-1));
}

TEST(ViewZoom, ScrollSizesLeaveFourPointsRightOfThePage) {
    const PageRect inch{0, 0, kPageUnitsPerInch, kPageUnitsPerInch};
    // Across, 72 pixels + 4 points + 1 make 77; down, 72 + 1 make 73. A fifth of each, cut to a
    // whole number, gives 15 and 14.
    EXPECT_EQ(ScrollSizesOf(inch, {72, 72}), (ScrollSizes{{77, 73}, {15, 14}, {1, 1}}));
    // Four points at 96 per inch are 5.33 pixels and count as 5, so the width is 960 + 5 + 1 =
    // 966.
    EXPECT_EQ(ScrollSizesOf({0, 0, 10 * kPageUnitsPerInch, 20 * kPageUnitsPerInch}, {96, 96}),
              (ScrollSizes{{966, 1921}, {193, 384}, {24, 48}}));
}

TEST(ViewZoom, ZoomKeepsThePointAtTheCentreWithinTheTotal) {
    const DeviceSize client{200, 100};
    const DeviceSize large{10000, 10000};
    // The centre (100, 50) scales by 120/96 to (125, 62.5); less half the client that is (25,
    // 12.5), rounded to (25, 13).
    EXPECT_EQ(ScrollKeepingCentre({0, 0}, client, {96, 96}, {120, 120}, large),
              (DevicePoint{25, 13}));
    // The old scroll is part of the centre: 300 + 100 = 400 becomes 500, and 500 - 100 gives 400.
    EXPECT_EQ(ScrollKeepingCentre({300, 100}, client, {96, 96}, {120, 120}, large),
              (DevicePoint{400, 138}));
    // Kept inside: moved back from the end, never before the start.
    EXPECT_EQ(ScrollKeepingCentre({0, 0}, client, {96, 96}, {120, 120}, {210, 105}),
              (DevicePoint{10, 5}));
    // Zooming out takes the centre from 100 to 75, and 75 - 100 = -25 is held at 0.
    EXPECT_EQ(ScrollKeepingCentre({0, 0}, client, {96, 96}, {72, 72}, large), (DevicePoint{0, 0}));
}

TEST(ViewZoom, RepaintGrowsByAPointAndTwoPixelsAndFollowsTheScroll) {
    const PageRect area{0, 0, Points(72), Points(72)};
    // Left is 0 - 3 - 10 = -13 and right is 72 + 3 - 10 = 65, where 3 is the point plus two pixels
    // at 72 per inch.
    EXPECT_EQ(RepaintRect(area, {72, 72}, {10, 20}), (DeviceRect{-13, -23, 65, 55}));
}

struct Placement {
    const char* name;
    std::int32_t headerWidth;
    std::int32_t dateWidth;
    std::int32_t width;
    std::int32_t headerX; // points
    std::int32_t dateX;
};

// A header that would end within 12 points of the date block, or run into it, is kept at the
// gap from the left edge instead of centred.
const Placement kPlacements[] = {
    {"Centred", 200, 60, 612, 206, 540},
    {"CentredEndingTwoPointsBeforeTheLimit", 440, 60, 612, 86, 540},
    {"NearTheDateBlock", 450, 60, 612, 12, 540},
    {"IntoTheDateBlock", 470, 60, 612, 12, 540},
    {"SmallGap", 100, 60, 200, 10, 130},
    {"Crowded", 540, 60, 612, 6, 558},
};

// With a gap of 12 the date starts at 612 - 60 - 12 = 540, so a centred header may end no later
// than 528. A 440 point header ends at 86 + 440 = 526 and stays centred; one of 450 would end at
// 531 and moves to x 12. In the narrow row the gap is 10, hence 200 - 60 - 10 = 130.
TEST(PrintLayout, PlacesTheHeaderAndTheDateBlock) {
    for (const Placement& place : kPlacements) {
        // The top lies 8 points above the block's origin, so an origin at y 12 puts the upper edge
        // 4 points down the page.
        const PageRect header{0, Points(-8), Points(place.headerWidth), Points(20)};
        const PageRect date{0, Points(-8), Points(place.dateWidth), Points(12)};
        const PrintBlocksPlacement placed = PlacePrintBlocks(Points(place.width), header, date);
        EXPECT_EQ(placed.header, (PagePoint{Points(place.headerX), Points(12)})) << place.name;
        EXPECT_EQ(placed.date, (PagePoint{Points(place.dateX), Points(12)})) << place.name;
    }
}

TEST(PrintLayout, OriginsAllowForTheBlocksLeftExtent) {
    const PageRect header{Points(2), 0, Points(202), Points(20)};
    const PageRect date{Points(1), 0, Points(61), Points(12)};
    const PrintBlocksPlacement placed = PlacePrintBlocks(Points(612), header, date);
    // The extent begins 2 points right of the origin, so the origin moves left by 2 for the
    // visible part to start at 206.
    EXPECT_EQ(placed.header.x, Points(206 - 2));
    EXPECT_EQ(placed.date.x, Points(540 - 1));
}

// At 72 pixels per inch a pixel is a point.
PrintRequest Request(PrintedContent content, std::int32_t heightPoints) {
    PrintRequest request;
    request.printable = {612, 792};
    request.resolution = {72, 72};
    request.header = {0, Points(-8), Points(200), Points(20)};
    request.date = {0, Points(-8), Points(60), Points(12)};
    request.extent = {0, 0, Points(500), Points(heightPoints)};
    request.content = content;
    request.quoteHeight = Points(100);
    return request;
}

TEST(PrintLayout, ContentStartsBelowTheLowerBlock) {
    const PrintLayout layout = LayOutPrint(Request(PrintedContent::kOther, 700));
    // The 200 point header is centred at (612 - 200) / 2 = 206.
    EXPECT_EQ(layout.header, (DevicePoint{206, 12}));
    EXPECT_EQ(layout.date, (DevicePoint{540, 12}));
    EXPECT_EQ(layout.contentOrigin, (DevicePoint{56, 50})); // 20 + 18 points, then the margin
    EXPECT_EQ(layout.content, (DeviceSize{500, 700}));
}

TEST(PrintLayout, CountsTheSheets) {
    const struct {
        PrintedContent content;
        std::int32_t height;
        int sheets;
        bool numericalPages;
    } kCounts[] = {
        {PrintedContent::kListingQuote, 742, 1, false},
        {PrintedContent::kListingQuote, 743, 2, false},
        {PrintedContent::kOther, 2000, 1, false}, // a listing without a quote
        {PrintedContent::kNumericalListing, 741, 1, false},
        {PrintedContent::kNumericalListing, 742, 1, true},
    };
    // Content starts at y 50 on a page 792 high, which leaves 742. A listing with a quote needs a
    // second sheet when it is higher than that, while a numerical listing switches to its own
    // pages as soon as it reaches it.
    for (const auto& count : kCounts) {
        const PrintLayout layout = LayOutPrint(Request(count.content, count.height));
        EXPECT_EQ(layout.sheets, count.sheets) << count.height;
        EXPECT_EQ(layout.numericalPages, count.numericalPages) << count.height;
    }
    const PrintLayout numerical = LayOutPrint(Request(PrintedContent::kNumericalListing, 900));
    EXPECT_EQ(numerical.numericalPageHeight, Points(792 - 50));
}

TEST(PrintLayout, SplitsAListingFromItsQuoteOverTwoSheets) {
    const PrintLayout layout = LayOutPrint(Request(PrintedContent::kListingQuote, 810));
    ASSERT_EQ(layout.sheets, 2);
    // The quote's 100 points go to the second sheet, which leaves 810 - 100 = 710 for the first.
    EXPECT_EQ(layout.splitHeight, 100);
    // The clip is the content's rectangle grown by a pixel: 56 - 1, 50 - 1, 556 + 1 and 50 + 710 +
    // 1.
    EXPECT_EQ(ListingSheetClip(layout, 1), (SheetClip{{55, 49, 557, 761}, 0}));
    // The top is 51 and not 49 so that no row prints twice: the first sheet ends at content row
    // 761 - 50 = 711, and this one begins at 51 - 50 + 710 = 711.
    EXPECT_EQ(ListingSheetClip(layout, 2), (SheetClip{{55, 51, 557, 151}, 710}));
}

} // namespace
} // namespace tarq
