/*
 * Detects clamped rectangles; edges that fit can still lie too far apart, as −2000000000 and
 * 2000000000 do.
 */
#include "page/page_geometry.h"

namespace tarq {

bool FitsPageUnits(const PageRect& rect) {
    return FitsPageUnits(rect.left) && FitsPageUnits(rect.top) && FitsPageUnits(rect.right) &&
           FitsPageUnits(rect.bottom) && FitsPageUnits(std::int64_t{rect.right} - rect.left) &&
           FitsPageUnits(std::int64_t{rect.bottom} - rect.top);
}

} // namespace tarq
