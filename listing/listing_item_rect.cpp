/*
 * Recomputes an item's rectangle from the measured layout and the row index, with the same cell
 * origins that drawing and hit-testing use. The listing must have been measured first, and a
 * change to row placement in any of the three has to be made in all.
 */
#include "listing/listing_item_rect.h"

#include "listing/row_geometry.h"

#include <cstdint>
#include <iterator>

namespace tarq {

std::optional<PageRect> DrawnItemRect(const ListingComposer& listing, const PagePoint& origin,
                                      ListingSection section, std::size_t index, ListingItem item) {
    const bool front = section == ListingSection::kFront;
    const RowList& rows = front ? listing.frontRows() : listing.rearRows();
    if (index >= rows.size())
        return std::nullopt;
    const ListingRow& row = *std::next(rows.begin(), static_cast<std::ptrdiff_t>(index));
    const ListingLayout& layout = listing.layout();
    const PageRect& bounds = listing.Extent();
    // The same range check as in HitTest, made before the origin enters the sums below.
    if (!FitsPageUnits(Offset(bounds, origin)))
        return std::nullopt;
    const std::int32_t x0 = origin.x + bounds.left + layout.centreX;
    const std::int32_t line = origin.y + bounds.top + (front ? layout.frontTop : layout.rearTop) +
                              static_cast<std::int32_t>(index) * kRowPitch;
    switch (item) {
    case ListingItem::kLabel:
        if (row.label == nullptr)
            return std::nullopt;
        return Offset(row.label->Extent(), x0, line);
    case ListingItem::kLeft:
        // DrawRows draws a cell on this same condition.
        if (!row.left.HasText())
            return std::nullopt;
        return Offset(row.left.Extent(), LeftCellOrigin(row.left, x0, line));
    case ListingItem::kRight:
        if (!row.right.HasText())
            return std::nullopt;
        return Offset(row.right.Extent(), RightCellOrigin(x0, line));
    }
    return std::nullopt;
}

PagePoint CentreOf(const PageRect& rect) {
    // Halves round down: edges 10 and 15 give 12, which still lies inside.
    return {rect.left + rect.Width() / 2, rect.top + rect.Height() / 2};
}

} // namespace tarq
