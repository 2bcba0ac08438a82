// Fitting a movie's stage into its player's rectangle by scale mode and alignment.

#include "app/movie_placement.h"

#include <gtest/gtest.h>

namespace tarq {
namespace {

// The expected placement lists the horizontal and vertical pixels per point, then the left and top
// of the stage in the rectangle.
struct PlacementCase {
    const char* name;
    int scaleMode;
    int alignment;
    MoviePlacement expected;
};

// A stage of 100 × 50 points in a rectangle of 400 × 100 pixels: twice as wide, relatively.
TEST(PlaceMovie, ScalesByModeAndPlacesByAlignment) {
    // The rectangle allows 400 / 100 = 4 pixels per point across and 100 / 50 = 2 down. Showing
    // all takes the smaller: the stage is 200 wide, and the spare 200 is halved when centred. No
    // border takes the larger: the stage is 200 high, 100 too many, so top is -50 centred and -100
    // at the bottom. Exact fit uses both scales and leaves nothing to align.
    const PlacementCase cases[] = {
        {"ShowAllCentred", kShowAll, 0, {2, 2, 100, 0}},
        {"ShowAllLeft", kShowAll, kAlignLeft, {2, 2, 0, 0}},
        {"ShowAllRight", kShowAll, kAlignRight, {2, 2, 200, 0}},
        {"ShowAllLeftAndRightIsLeft", kShowAll, kAlignLeft | kAlignRight, {2, 2, 0, 0}},
        {"UnknownModeShowsAll", 7, 0, {2, 2, 100, 0}},
        {"NoBorderCentred", kNoBorder, 0, {4, 4, 0, -50}},
        {"NoBorderTop", kNoBorder, kAlignTop, {4, 4, 0, 0}},
        {"NoBorderBottomRight", kNoBorder, kAlignRight | kAlignBottom, {4, 4, 0, -100}},
        {"ExactFitIgnoresAlignment", kExactFit, kAlignRight | kAlignBottom, {4, 2, 0, 0}},
    };
    for (const PlacementCase& placement : cases) {
        const MoviePlacement placed =
            PlaceMovie(100, 50, 400, 100, placement.scaleMode, placement.alignment);
        EXPECT_DOUBLE_EQ(placed.pixelsPerPointX, placement.expected.pixelsPerPointX)
            << placement.name;
        EXPECT_DOUBLE_EQ(placed.pixelsPerPointY, placement.expected.pixelsPerPointY)
            << placement.name;
        EXPECT_DOUBLE_EQ(placed.left, placement.expected.left) << placement.name;
        EXPECT_DOUBLE_EQ(placed.top, placement.expected.top) << placement.name;
    }
}

} // namespace
} // namespace tarq
