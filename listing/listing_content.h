#pragma once

// What composing one listing builds and what its steps share: the listing start tag's
// settings, the rows of the two sections, the notes the rows refer to and the headings made
// for this listing alone. The composer owns it; the parser and row placer fill it, the
// finisher reworks and checks it, the measurer lays it out.

#include "listing/footnote_text.h"
#include "listing/listing_row.h"
#include "listing/part_entry.h"
#include "listing/row_heading.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory_resource>
#include <string_view>

namespace tarq {

struct ListingContent {
    static constexpr std::size_t kFirstMemoryBlock = 8192;

    // A heading laid out from `text` and kept with the listing.
    RowHeading& NewHeading(std::int32_t kind, bool emphasised, std::string_view text);
    RowList& List(RowListId id) { return id == RowListId::kFront ? front : rear; }

    // 0 ride control, 1 steering stabilizer, 2 lift support.
    std::int32_t productGroup = 0;
    // From the listing start tag: bit 1 four front units, bit 2 four rear units; and the
    // reduction mode (1 sectional, -1 none, 0 normal).
    std::int32_t extraPairs = 0;
    std::int32_t reductionMode = 0;
    // Where the rows and headings below are allocated; released with the listing. The first
    // block holds the rows of most listings.
    std::pmr::monotonic_buffer_resource memory{kFirstMemoryBlock};
    // Every heading made for this listing alone.
    std::pmr::list<RowHeading> ownedHeadings{&memory};
    RowList front{&memory};
    RowList rear{&memory};
    // The footnotes the rows refer to by sort key, the superseding legend included.
    FootnoteNotes notes;
};

} // namespace tarq
