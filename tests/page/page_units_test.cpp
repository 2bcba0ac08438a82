/*
 * Checks the integer arithmetic under page layout: MulDiv's rounding and overflow results,
 * conversion between page units and device pixels, rectangle sums, and the viewport's clip and
 * visibility test. The larger tests run a table through one loop and stream the operands or a
 * name, so that a failing row can be found. Rectangles are written left, top, right, bottom. The
 * tests share no state beyond the two 32-bit limits.
 */
#include "page/page_geometry.h"
#include "page/page_units.h"
#include "page/page_viewport.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace tarq {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The operands are 32 bits wide, so these rows reach the MulDiv whose result must fit 32 bits;
// WideMulDivCase does the same for 64-bit amounts.
struct MulDivCase {
    std::int32_t a, b, c, expected;
};

// The result takes the sign of the exact quotient, whichever operand carries the minus. 10 * 3 / 4
// is 7.5 and gives 8, while -7.5 gives -8; adding a half and truncating would turn -7.5 into -7,
// so the sign has to be handled apart from the rounding.
TEST(MulDivTest, RoundsToNearestWithHalvesAwayFromZero) {
    const MulDivCase cases[] = {
        {10, 3, 4, 8},
        {-10, 3, 4, -8},
        {10, -3, 4, -8},
        {10, 3, -4, -8},
        {-10, -3, 4, 8},
        {1, 1, 2, 1},
        {-1, 1, 2, -1},
        {3, 1, 2, 2},
        {-3, 1, 2, -2},
        {5, 1, 3, 2},
        {4, 1, 3, 1},
        {-4, 1, 3, -1},
        {0, 123, 7, 0},
        {7, 0, -3, 0},
        // A character 1000 design units into a 10 pt run, at 96 pixels per inch: 6.51 px.
        {1000 * 200, 96, 2949120, 7},
        // Half a point at 96 dpi is 0.67 px.
        {20480, 96, 2949120, 1},
        // The superior sizes of the 10 pt Arial faces.
        {200, 1333, 2048, 130},
        {200, 1230, 2048, 120},
    };
    for (const MulDivCase& c : cases) {
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
    }
}

// kMax * kMax needs 62 bits, so the product must stay in 64 bits until the division brings it back
// into range.
TEST(MulDivTest, KeepsTheFullProductBeforeDividing) {
    EXPECT_EQ(MulDiv(kMax, kMax, kMax), kMax);
    EXPECT_EQ(MulDiv(kMin, kMax, kMax), kMin);
    EXPECT_EQ(MulDiv(kMin, kMin, kMin), kMin);
    EXPECT_EQ(MulDiv(2949120, 2949120, 2949120), 2949120);
    EXPECT_EQ(MulDiv(kMin, 1, 1), kMin);
}

// -1 is also an ordinary result, as for -1 * 1 / 2 above, so a caller cannot recognise a failure
// from the value alone. kMin * -1 fails because 2147483648 is one more than kMax.
TEST(MulDivTest, ZeroDivisorAndOverflowGiveMinusOne) {
    EXPECT_EQ(MulDiv(5, 7, 0), -1);
    EXPECT_EQ(MulDiv(kMax, 2, 1), -1);
    EXPECT_EQ(MulDiv(kMin, -1, 1), -1);
    EXPECT_EQ(MulDiv(kMin, 2, 1), -1);
}

struct WideMulDivCase {
    std::int64_t a;
    std::int32_t b, c;
    std::int64_t expected;
};

// kWideMax * kMax does not fit 64 bits, so the product needs a wider form even where the quotient
// fits. kWideMax is odd, which is why halving and doubling it gives kWideMax - 1.
TEST(MulDivTest, WideAmountsRoundAsTheNarrowOnesAndNeverOverflow) {
    constexpr std::int64_t kWideMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kWideMin = std::numeric_limits<std::int64_t>::min();
    const WideMulDivCase cases[] = {
        {10001, 15, 100, 1500}, // 1500.15
        {10, 15, 100, 2},       // 1.5: halves away from zero
        {-10, 15, 100, -2},
        {10, -15, 100, -2},
        {10, 15, -100, -2},
        {-10, -15, -100, -2},
        {9, 15, 100, 1}, // 1.35
        {0, 15, -100, 0},
        {6000000000, 15, 100, 900000000},
        {kWideMax, 1, 1, kWideMax},
        {kWideMin, 1, 1, kWideMin},
        {kWideMax, kMax, kMax, kWideMax},
        {kWideMax / 2, 2, 1, kWideMax - 1},
        {kWideMax, 99, 100, 9131138316486228049}, // exact: 9131138316486228048.93
        {kWideMax, 2, 1, -1},                     // does not fit
        {kWideMin, -1, 1, -1},
        {5, 7, 0, -1},
    };
    for (const WideMulDivCase& c : cases) {
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
    }
}

// A point is 40960 page units, so Points(11) is 450560 and 72 points make the 2949120 of an inch.
// 36 points are half an inch, hence 48 pixels at 96 per inch, with the sign kept.
TEST(PageUnitsTest, ConvertBetweenPageAndDevice) {
    EXPECT_EQ(Points(11), 450560);
    EXPECT_EQ(kPageUnitsPerInch, 2949120);
    EXPECT_EQ(PageToDevice(kPageUnitsPerInch, 300), 300);
    EXPECT_EQ(PageToDevice(-Points(36), 96), -48);
    EXPECT_EQ(DeviceToPage(48, 96), Points(36));
}

// An empty rectangle adds no edges wherever it lies; otherwise the zero-width one at 100 would
// stretch the box to a right edge of 100 and a bottom of 200. Two empty ones give the all-zero
// rectangle, not one of the operands.
TEST(PageRectTest, UnionIgnoresEmptyRectangles) {
    const PageRect box{10, 20, 30, 40};
    EXPECT_EQ(Union(box, PageRect{}), box);
    EXPECT_EQ(Union(PageRect{}, box), box);
    EXPECT_EQ(Union(box, PageRect{100, 100, 100, 200}), box); // zero width
    EXPECT_EQ(Union(PageRect{5, 5, 5, 5}, PageRect{9, 9, 9, 1}), PageRect{});
    EXPECT_EQ(Union(box, PageRect{-5, 25, 15, 60}), (PageRect{-5, 20, 30, 60}));
    EXPECT_EQ(Offset(box, 1, -2), (PageRect{11, 18, 31, 38}));
    EXPECT_EQ(Inflate(box, 1, 2), (PageRect{9, 18, 31, 42}));
}

struct VisibleCase {
    const char* what;
    PageRect rect;
    bool visible;
};

// Rectangle sums are taken in 64 bits and clamped to page units; a clamped rectangle no longer
// fits them.
TEST(PageRectTest, SumsClampToPageUnitsAndTellTheyDoNotFit) {
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
    // Both edges are valid 32-bit values, yet the width is 4'000'000'000, so Width has to subtract
    // in 64 bits before it clamps.
    const PageRect wide{-2'000'000'000, 0, 2'000'000'000, 10};
    EXPECT_EQ(wide.Width(), kMost);
    EXPECT_FALSE(FitsPageUnits(wide));
    EXPECT_EQ(Offset(wide, 500'000'000, 0), (PageRect{-1'500'000'000, 0, kMost, 10}));
    EXPECT_EQ(Offset(wide, -500'000'000, -5), (PageRect{kLeast, -5, 1'500'000'000, 5}));
    EXPECT_EQ(Inflate(wide, 200'000'000, 1), (PageRect{kLeast, -1, kMost, 11}));
    EXPECT_EQ((PageRect{0, kLeast, 1, kMost}).Height(), kMost);

    const PageRect page{-1'000'000'000, -5, 1'000'000'000, 5};
    EXPECT_EQ(page.Width(), 2'000'000'000);
    EXPECT_TRUE(FitsPageUnits(page));
    // The right edge would be 2'200'000'000 and is clamped, which leaves a width of 1'947'483'647.
    // That width fits 32 bits, so a check of the width alone would miss the clamping.
    EXPECT_FALSE(FitsPageUnits(Offset(page, 1'200'000'000, 0)));
}

// Edges are compared strictly: a rectangle that ends at 0 or starts at 100 lies outside. The width
// must be positive but the height may be zero, so a flat rectangle at y 50 is visible, while one
// at y 0 is not because its bottom is not below the visible top.
TEST(PageViewportTest, IsVisibleNeedsAnOverlapAndAWidth) {
    PageViewport viewport(96, 96);
    viewport.SetVisible({0, 0, 100, 100});
    const VisibleCase cases[] = {
        {"inside", {10, 10, 20, 20}, true},
        {"overlapping the top left corner", {-10, -10, 1, 1}, true},
        {"covering everything", {-500, -500, 500, 500}, true},
        {"zero width", {10, 10, 10, 20}, false},
        {"reversed", {20, 10, 10, 20}, false},
        {"zero height inside the band", {10, 50, 20, 50}, true},
        {"zero height on the top edge", {10, 0, 20, 0}, false},
        {"touching the right edge", {100, 10, 110, 20}, false},
        {"touching the bottom edge", {10, 100, 20, 120}, false},
        {"above", {10, -20, 20, -1}, false},
    };
    for (const VisibleCase& c : cases) {
        EXPECT_EQ(viewport.IsVisible(c.rect), c.visible) << c.what;
    }
}

// The two resolutions differ, so swapped axes would show: 96 pixels are a whole inch across but
// only half an inch down at 192 per inch.
TEST(PageViewportTest, SetClipConvertsEachCornerWithItsAxisScale) {
    PageViewport viewport(96, 192);
    viewport.SetClip(DeviceRect{-96, 0, 96, 96});
    EXPECT_EQ(viewport.Visible(),
              (PageRect{-kPageUnitsPerInch, 0, kPageUnitsPerInch, kPageUnitsPerInch / 2}));
    EXPECT_EQ(viewport.ToDeviceX(kPageUnitsPerInch), 96);
    EXPECT_EQ(viewport.ToDeviceY(kPageUnitsPerInch), 192);
}

} // namespace
} // namespace tarq
