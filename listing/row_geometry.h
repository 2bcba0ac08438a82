#pragma once

// Where the parts of a listing row are drawn relative to the row's line on the centre line.

#include "listing/listing_cell.h"
#include "page/page_geometry.h"
#include "page/page_units.h"

#include <cstdint>

namespace tarq {

// From one row's line to the next.
inline constexpr std::int32_t kRowPitch = Points(11);
// Between the centre line and the near edge of each cell.
inline constexpr std::int32_t kCellGap = Points(76);

// Left cells end kCellGap left of the centre line. A cell whose text overflowed page units has
// its right edge at the end of the range; its origin is held at the other end.
inline PagePoint LeftCellOrigin(const ListingCell& cell, std::int32_t centreX, std::int32_t line) {
    return {ClampToPageUnits(std::int64_t{centreX} - kCellGap - cell.Extent().right), line};
}

// Right cells start kCellGap right of the centre line.
inline PagePoint RightCellOrigin(std::int32_t centreX, std::int32_t line) {
    return {ClampToPageUnits(std::int64_t{centreX} + kCellGap), line};
}

} // namespace tarq
