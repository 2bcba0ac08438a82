#pragma once

// How a movie's stage is fitted into the rectangle of its player: scaled by the scale mode,
// then placed by the alignment where the scaled stage and the rectangle differ in size.

namespace tarq {

// Scale modes: `kShowAll` shows the whole stage as large as fits, keeping its proportions;
// `kNoBorder` fills the rectangle, keeping the proportions and cutting off what overflows;
// `kExactFit` stretches each axis to the rectangle. Any other value shows all.
enum MovieScaleMode : int { kShowAll = 0, kNoBorder = 1, kExactFit = 2 };

// Alignment bits: the stage keeps to the left or right edge, the top or the bottom; on an axis
// with neither bit (or, horizontally, both) it is centred. Left wins over right and top over
// bottom when both are set.
enum MovieAlignment : int { kAlignLeft = 1, kAlignRight = 2, kAlignTop = 4, kAlignBottom = 8 };

struct MoviePlacement {
    double pixelsPerPointX = 1;
    double pixelsPerPointY = 1;
    // Where the stage's top-left corner lands, in pixels from the rectangle's top-left corner.
    double left = 0;
    double top = 0;
};

// The placement of a stage of `stageWidth` × `stageHeight` points (both above 0) in a
// rectangle of `width` × `height` pixels.
MoviePlacement PlaceMovie(double stageWidth, double stageHeight, int width, int height,
                          int scaleMode, int alignment);

} // namespace tarq
