// Where a row's cells are drawn from the centre line, also when the centre line or a cell's
// extent lies near the ends of the page-unit range.

#include "listing/row_geometry.h"

#include <gtest/gtest.h>

namespace tarq {
namespace {

constexpr auto kMost = static_cast<std::int32_t>(kMostPageUnit);
constexpr auto kLeast = static_cast<std::int32_t>(kLeastPageUnit);

TEST(RowGeometry, CellsStandBesideTheCentreLineAndAtTheRangesEndsBeyondIt) {
    struct Case {
        std::int32_t centreX;
        std::int32_t cellRight;
        std::int32_t leftX;
        std::int32_t rightX;
    };
    const Case cases[] = {
        {Points(300), Points(40), Points(300 - 76 - 40), Points(300 + 76)},
        // A cell whose text overflowed, left of a centre line scrolled off to the left.
        {-Points(300), kMost, kLeast, -Points(300 - 76)},
        // A centre line near the right end of the range.
        {kMost - Points(10), Points(40), kMost - Points(10 + 76 + 40), kMost},
    };
    for (const Case& c : cases) {
        ListingCell cell;
        cell.SetExtent({0, -Points(8), c.cellRight, Points(2)});
        EXPECT_EQ(LeftCellOrigin(cell, c.centreX, Points(5)), (PagePoint{c.leftX, Points(5)}))
            << c.centreX;
        EXPECT_EQ(RightCellOrigin(c.centreX, Points(5)), (PagePoint{c.rightX, Points(5)}))
            << c.centreX;
    }
}

} // namespace
} // namespace tarq
