#pragma once

// One side of a listing row: a part number with its footnote codes, or nothing.

#include "catalogue/part.h"
#include "listing/footnote_text.h"
#include "page/text_element.h"

namespace tarq {

class ListingCell : public TextElement {
public:
    // Lays the part number and its footnote codes out: bold, or regular for a superseding
    // part (`lightFace`). Generic entries show their kind ("NA", "AIR", "ELC", "NF", "NR")
    // or nothing. Number codes are raised and separated by commas; symbol codes are drawn in
    // the dingbat font. A cell without a part gets no text.
    void BuildCellText(bool lightFace);

    // Drops the laid-out text so the cell is no longer drawn (its part stays).
    void DiscardText();

    bool HasPart() const { return part != nullptr; }
    // Same part, same superseding part and the same footnotes.
    bool HoldsSameEntry(const ListingCell& other) const;

    // The part is sold or priced as a pair (its package text is not empty).
    bool pairPriced = false;
    // In reference order.
    FootnoteList footnotes;
    const Part* part = nullptr;         // null while the cell is empty
    const Part* supersededBy = nullptr; // the part that replaces this one
    // The part is picked onto the quote; picked cells are drawn in red.
    bool picked = false;
};

} // namespace tarq
