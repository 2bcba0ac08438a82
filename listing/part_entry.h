#pragma once

// What the listing parser gathers from the `a` elements and their `p` elements and hands to
// the row placer.

#include "catalogue/part.h"
#include "listing/row_heading.h"

#include <cstdint>
#include <string>

namespace tarq {

// Which cells of a row an entry fills.
enum class CellSide : std::int32_t { kBoth = 0, kLeft = 1, kRight = 2 };

// The two row lists of a listing.
enum class RowListId : std::int32_t { kFront = 0, kRear = 1 };

struct PartEntry {
    const Part* part = nullptr;
    const Part* superseding = nullptr;
    RowListId list = RowListId::kFront;
    CellSide side = CellSide::kBoth;
    RowHeading* unitHeading = nullptr;
    RowHeading* productHeading = nullptr;
    std::string oemText;
    std::string footnoteText;
};

// The attributes of the `a` element being read and what the row placer resolved them to.
struct ApplicationEntry {
    // The `u` attribute as written, for messages.
    std::string writtenUnitText;
    // The unit text still in force (cleared when it selected a product heading or is
    // ignored).
    std::string unitText;
    std::string locationText;
    CellSide side = CellSide::kBoth;
    RowHeading* unitHeading = nullptr;
    RowHeading* productHeading = nullptr;
    bool hasList = false;
    RowListId list = RowListId::kFront;
};

} // namespace tarq
