/*
 * Builds the keyboard walk by putting the centre of each drawn item rectangle to the listing's own
 * hit test, keeping those that answer, and stepping through the result by index. The constructor
 * fills items_ row by row, so entries of one line are adjacent and line numbers ascend; the steps
 * up and down rely on that. Rectangles hold for the origin and layout at construction, so a change
 * of either needs a new object.
 */
#include "listing/listing_item_order.h"

#include "listing/listing_item_rect.h"
#include "page/page_viewport.h"

#include <algorithm>
#include <cstdlib>

namespace tarq {
namespace {

// Whether a pointer at the middle of `rect` highlights item `item` of `row`: the hit test
// decides, so the walk offers exactly what hovering offers.
bool HoverHighlights(ListingComposer& listing, const PagePoint& origin, const PageRect& rect,
                     const ListingRow& row, ListingItem item) {
    const PagePoint middle = CentreOf(rect);
    PageViewport pointer(96, 96);
    pointer.SetVisible({middle.x, middle.y, middle.x + 1, middle.y + 1});
    // HitTest overwrites its origin argument on a hit, so it gets a copy.
    PagePoint at = origin;
    ListingHit hit;
    switch (listing.HitTest(at, pointer, hit)) {
    case ListingComposer::kHitLabel:
        // Rows with an odd or negative sortKey never answer as a label, so their labels stay out
        // of the walk.
        return item == ListingItem::kLabel && hit.row == &row;
    // A cell of a superseding row is reported with the part row above it as the hit row.
    case ListingComposer::kHitLeft:
        return item == ListingItem::kLeft && hit.leftRow == &row;
    case ListingComposer::kHitRight:
        return item == ListingItem::kRight && hit.rightRow == &row;
    default:
        return false;
    }
}

std::int32_t MiddleX(const PageRect& rect) {
    return CentreOf(rect).x;
}

} // namespace

ListingItemOrder::ListingItemOrder(ListingComposer& listing, const PagePoint& origin) {
    std::size_t line = 0;
    for (const ListingSection section : {ListingSection::kFront, ListingSection::kRear}) {
        const RowList& rows =
            section == ListingSection::kFront ? listing.frontRows() : listing.rearRows();
        std::size_t index = 0;
        for (const ListingRow& row : rows) {
            const std::size_t lineStart = items_.size();
            for (const ListingItem item :
                 {ListingItem::kLeft, ListingItem::kLabel, ListingItem::kRight}) {
                const std::optional<PageRect> rect =
                    DrawnItemRect(listing, origin, section, index, item);
                if (rect && HoverHighlights(listing, origin, *rect, row, item))
                    items_.push_back({*rect, line});
            }
            // Sorting from lineStart leaves earlier lines in place; a wide centred label can begin
            // further left than the left cell.
            std::sort(items_.begin() + static_cast<std::ptrdiff_t>(lineStart), items_.end(),
                      [](const Item& a, const Item& b) { return a.rect.left < b.rect.left; });
            ++index;
            // Rows without items count too, and the rear section carries on: three front rows take
            // 0 to 2, the first rear row 3.
            ++line;
        }
    }
}

std::optional<std::size_t> ListingItemOrder::ItemAt(const PagePoint& point) const {
    for (std::size_t index = 0; index < items_.size(); ++index) {
        const PageRect& rect = items_[index].rect;
        // Right and bottom edges are exclusive; where rectangles overlap, the earlier item wins.
        if (point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
            point.y < rect.bottom)
            return index;
    }
    return std::nullopt;
}

std::optional<std::size_t> ListingItemOrder::Step(std::optional<std::size_t> from,
                                                  ItemStep step) const {
    if (items_.empty())
        return std::nullopt;
    const bool forward = step == ItemStep::kDown || step == ItemStep::kRight;
    // An index past the end starts the walk afresh, as no index does.
    if (!from || *from >= items_.size())
        return forward ? 0 : items_.size() - 1;
    switch (step) {
    case ItemStep::kLeft:
        if (*from == 0)
            return std::nullopt;
        return *from - 1;
    case ItemStep::kRight:
        if (*from + 1 == items_.size())
            return std::nullopt;
        return *from + 1;
    case ItemStep::kUp:
    case ItemStep::kDown:
        break;
    }
    return StepToLine(*from, forward);
}

std::optional<std::size_t> ListingItemOrder::StepToLine(std::size_t from, bool down) const {
    const std::size_t line = items_[from].line;
    // The first item of the neighbouring line with items, found walking away from `from`.
    std::optional<std::size_t> target;
    if (down) {
        for (std::size_t at = from + 1; at < items_.size() && !target; ++at) {
            if (items_[at].line != line)
                target = at;
        }
    } else {
        // The test precedes the decrement, so the unsigned index stops at zero: from 3 it visits
        // 2, 1 and 0.
        for (std::size_t at = from; at-- > 0 && !target;) {
            if (items_[at].line != line)
                target = at;
        }
    }
    if (!target)
        return std::nullopt;

    // The item of that line nearest in x.
    const std::size_t targetLine = items_[*target].line;
    const std::int32_t x = MiddleX(items_[from].rect);
    std::size_t nearest = *target;
    for (std::size_t at = 0; at < items_.size(); ++at) {
        if (items_[at].line != targetLine)
            continue;
        // A tie keeps the starting candidate, which is the line's first item going down and its
        // last going up: from x 100, middles 80 and 120 give 80 on Down and 120 on Up.
        if (std::abs(MiddleX(items_[at].rect) - x) < std::abs(MiddleX(items_[nearest].rect) - x))
            nearest = at;
    }
    return nearest;
}

} // namespace tarq
