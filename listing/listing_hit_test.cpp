#include "listing/listing_composer.h"
#include "listing/row_geometry.h"

#include <iterator>

namespace tarq {

int ListingComposer::HitTest(PagePoint& origin, const PageViewport& pointer, ListingHit& hit) {
    hit = {};
    const PageRect& bounds = Extent();
    // Positions inside are the origin plus offsets within the extent: out of range at this
    // origin, nothing of the listing can be under the pointer.
    if (!FitsPageUnits(Offset(bounds, origin)) || !pointer.IsVisible(Offset(bounds, origin)))
        return kHitOutside;
    const PagePoint corner{origin.x + bounds.left, origin.y + bounds.top};
    const std::int32_t x0 = corner.x + layout_.centreX;
    const PageRect& area = pointer.Visible();

    // The section whose last row does not end above the pointer.
    const auto reaches = [&](const RowList& rows, std::int32_t top) {
        if (rows.empty())
            return false;
        const std::int32_t lastLine =
            corner.y + top + (static_cast<std::int32_t>(rows.size()) - 1) * kRowPitch;
        return lastLine + rows.back().height >= area.top;
    };
    RowList* rows = nullptr;
    std::int32_t line = 0;
    if (reaches(content_.front, layout_.frontTop)) {
        rows = &content_.front;
        line = corner.y + layout_.frontTop;
    } else if (reaches(content_.rear, layout_.rearTop)) {
        rows = &content_.rear;
        line = corner.y + layout_.rearTop;
    } else {
        return kHitNothing;
    }

    auto row = rows->begin();
    while (row != rows->end() && line + row->height < area.top) {
        ++row;
        line += kRowPitch;
    }

    // A row's text stands above its line, within one pitch: rows whose band starts below the
    // pointer cannot be hit.
    int result = kHitNothing;
    for (; row != rows->end() && line - kRowPitch < area.bottom; ++row, line += kRowPitch) {
        const bool partRow = row->sortKey >= 0 && row->sortKey % 2 == 0;
        if (partRow && row->label != nullptr &&
            pointer.IsVisible(Offset(row->label->Extent(), x0, line))) {
            hit.row = hit.leftRow = hit.rightRow = &*row;
            // A label picks the superseding parts below it where there are any.
            const auto below = std::next(row);
            if (below != rows->end() && below->sortKey == row->sortKey + 1) {
                if (below->left.HasPart() && below->right.HasPart()) {
                    hit.leftRow = hit.rightRow = &*below;
                } else if (!row->left.pairPriced) {
                    if (below->left.HasPart())
                        hit.leftRow = &*below;
                    if (below->right.HasPart())
                        hit.rightRow = &*below;
                }
            }
            result = kHitLabel;
            break;
        }
        if (pointer.IsVisible(Offset(row->left.Extent(), LeftCellOrigin(row->left, x0, line)))) {
            hit.row = hit.leftRow = &*row;
            if (row->left.pairPriced)
                hit.rightRow = &*row;
            result = kHitLeft;
            break;
        }
        if (pointer.IsVisible(Offset(row->right.Extent(), RightCellOrigin(x0, line)))) {
            hit.row = hit.rightRow = &*row;
            if (row->right.pairPriced)
                hit.leftRow = &*row;
            result = kHitRight;
            break;
        }
    }
    if (result == kHitNothing)
        return kHitNothing;

    // A superseding row is reported as the part row it belongs to.
    if (row->IsSupersedingRow() && row != rows->begin()) {
        hit.row = &*std::prev(row);
        line -= kRowPitch;
    }
    origin = {x0, line};
    return result;
}

} // namespace tarq
