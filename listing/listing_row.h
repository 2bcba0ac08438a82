#pragma once

// One line of a composed listing and the doubly linked row lists of its two sections. Row
// positions stay valid while other rows are inserted and removed, which placement relies on.

#include "listing/listing_cell.h"
#include "listing/row_heading.h"
#include "page/text_element.h"

#include <cstdint>
#include <list>
#include <memory_resource>

namespace tarq {

struct ListingRow {
    // Sort keys of the rows that are not part rows. A part row has twice its category, the
    // superseding row below it one more.
    static constexpr std::int32_t kDepletionNoteKey = -6;
    static constexpr std::int32_t kOemLineKey = -4;
    static constexpr std::int32_t kUnsortedKey = -1;
    // rowKind of a row inserted for a unit heading, a kit section or a lift-support pair.
    static constexpr std::int32_t kHeadingRow = 2;

    // Same label heading and equal cells.
    bool IsSameRow(const ListingRow& other) const;
    bool IsSupersedingRow() const { return sortKey >= 0 && sortKey % 2 == 1; }
    bool HasNoParts() const { return !left.HasPart() && !right.HasPart(); }

    // 0; after extra-pair doubling 1 for the first copy, 2 for the second.
    std::int32_t pairCopy = 0;
    // Bottom of the lowest of label and cells below the row's line; set by measurement.
    std::int32_t height = 0;
    // Highlights: 0 none, 1 pointer over the item, 2 button pressed on it.
    std::uint8_t labelSelected = 0;
    std::uint8_t leftSelected = 0;
    std::uint8_t rightSelected = 0;
    std::int32_t sortKey = kUnsortedKey;
    std::int32_t rowKind = 0;
    // The heading the row stands under; a heading row's own heading.
    const RowHeading* groupHeading = nullptr;
    // Not owned; null for superseding rows.
    const TextElement* label = nullptr;
    ListingCell left;
    ListingCell right;
};

// The rows of one listing are allocated from the listing's own memory (ListingContent), so
// that placing them costs no allocation per row and a listing's rows lie close together.
using RowList = std::pmr::list<ListingRow>;

} // namespace tarq
