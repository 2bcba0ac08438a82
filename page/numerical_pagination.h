#pragma once

// Breaks a numerical listing into printed pages. Each page holds a run of whole headings and
// entries; every page after the first repeats the part number with "Continued" in place of the
// part's header. Where an entry ends is not recorded, only where it starts, so an entry stays
// on a page only when the next one starts within the page too (or, for the last one, when the
// whole text ends within it).

#include "page/numerical_usage_layout.h"
#include "page/page_geometry.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarq {

// One printed page of a numerical listing.
struct NumericalPageSlice {
    // The usage rows the page is built from: rows [firstRow, firstRow + rowCount).
    std::size_t firstRow = 0;
    std::size_t rowCount = 0;
    // The same page counted in headings and entries, one each (repeated vehicles included):
    // items [firstItem, firstItem + itemCount) of the laid rows.
    std::size_t firstItem = 0;
    std::size_t itemCount = 0;
    // Every page but the first is headed "Continued".
    bool continued = false;
    friend bool operator==(const NumericalPageSlice&, const NumericalPageSlice&) = default;
};

// The pages of a numerical listing laid out once in full: `laid` as LayOutUsage returned it
// for `rowCount` usage rows, `textExtent` the extent of that layout's text, `availableHeight`
// the page units one printed page has for the framed box. Always at least one page; every page
// holds at least one entry when there is one, so a tiny or negative height gives one (clipped)
// page per entry at worst. A page never starts at a repeated vehicle, and a heading that opens
// a page keeps its first entry.
std::vector<NumericalPageSlice> PaginateUsage(std::span<const LaidUsageRow> laid,
                                              std::size_t rowCount, const PageRect& textExtent,
                                              std::int32_t availableHeight);

} // namespace tarq
