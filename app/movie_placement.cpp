/*
 * Scales each axis to the rectangle, evens the two scales out unless the mode stretches, then
 * places each axis by its own alignment bits.
 */
#include "app/movie_placement.h"

#include <algorithm>

namespace tarq {
namespace {

// Where a span of `drawn` pixels starts in one of `available` pixels.
double AlignedStart(double drawn, double available, bool atStart, bool atEnd) {
    if (atStart)
        return 0;
    if (atEnd)
        return available - drawn;
    return (available - drawn) / 2;
}

} // namespace

MoviePlacement PlaceMovie(double stageWidth, double stageHeight, int width, int height,
                          int scaleMode, int alignment) {
    // A 400 × 300 stage in 800 × 300 pixels gives scales 2 and 1. Showing all takes 1 and centres
    // at left 200; no border takes 2, making the height 600 and the centred top -150.
    double scaleX = width / stageWidth;
    double scaleY = height / stageHeight;
    if (scaleMode == kNoBorder)
        scaleX = scaleY = std::max(scaleX, scaleY);
    else if (scaleMode != kExactFit)
        scaleX = scaleY = std::min(scaleX, scaleY);
    return {scaleX, scaleY,
            AlignedStart(stageWidth * scaleX, width, (alignment & kAlignLeft) != 0,
                         (alignment & kAlignRight) != 0),
            AlignedStart(stageHeight * scaleY, height, (alignment & kAlignTop) != 0,
                         (alignment & kAlignBottom) != 0)};
}

} // namespace tarq
