#pragma once

// Lays a finished listing out: the height of every row, where the sections, the page template,
// the closing rule and the notes go, how far the rules reach either side of the centre line,
// and the bounds of the whole, centred in a 300 pt column when it is narrower.

#include "listing/listing_content.h"
#include "listing/listing_layout.h"
#include "page/page_element.h"
#include "page/text_element.h"

#include <cstdint>

namespace tarq {

class ListingMeasurer {
public:
    // `pageTemplate` (may be null) stands between the sections, `title` above them.
    ListingMeasurer(ListingContent& content, const TextElement& title,
                    const PageElement* pageTemplate);

    // Sets every row's height and fills `layout`; returns the listing's bounds, which do not
    // fit page units (FitsPageUnits) when the listing is too large for a page.
    PageRect Measure(ListingLayout& layout);

private:
    // Sets the heights of one section's rows, takes in their widest label and cells, and
    // moves the running y below the section.
    void MeasureRows(RowList& rows);
    // Widens the listing for its cells, then for its title; sets the rules' reach.
    void FitRowsAndTitle(ListingLayout& layout, std::int64_t titleWidth);
    // Moves the running y below the notes under the closing rule at `endY` and widens the
    // listing for them.
    void FitNotes(std::int64_t endY);

    ListingContent& content_;
    const TextElement& title_;
    const PageElement* pageTemplate_;

    // Measures so far, summed in 64 bits: a listing too large for page units still measures
    // to defined values, which the bounds then show.
    std::int64_t y_ = 0;
    std::int64_t widestLabel_ = 0;
    std::int64_t widestLeft_ = 0;
    std::int64_t rightmostEdge_ = 0;
    std::int64_t centreX_ = 0;
    std::int64_t width_ = 0;
};

} // namespace tarq
