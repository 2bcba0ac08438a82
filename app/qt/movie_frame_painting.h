#pragma once

// Draws one frame of a movie on a painter, its stage fitted into a rectangle, through the same
// art renderer that draws the pages.

#include "app/animation_movie.h"
#include "app/movie_placement.h"

#include <QRect>

class QPainter;

namespace tarq {

// Draws `frame` of `movie` with the stage placed at `placement` inside `target`, clipped to
// `target`. The painter's render hints are left as the caller set them.
void PaintMovieFrame(QPainter& painter, const AnimationMovie& movie, const MovieFrame& frame,
                     const QRect& target, const MoviePlacement& placement);

} // namespace tarq
