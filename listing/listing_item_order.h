#pragma once

// The order in which the keyboard walks the items of a listing that the pointer highlights:
// the labels of part rows and the drawn cells. The items are exactly those a hover over their
// middle highlights, in reading order: line by line down the front section and then the rear
// one, left to right within a line.

#include "listing/listing_composer.h"
#include "page/page_geometry.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tarq {

enum class ItemStep { kUp, kDown, kLeft, kRight };

class ListingItemOrder {
public:
    // The items of `listing` drawn at `origin`. Hit-tests the listing, which is why it is not
    // const; nothing in it changes.
    ListingItemOrder(ListingComposer& listing, const PagePoint& origin);

    std::size_t Size() const { return items_.size(); }
    // The drawn rectangle of item `index` (below Size()).
    const PageRect& Rect(std::size_t index) const { return items_[index].rect; }
    // The item whose rectangle holds `point`; empty when none does.
    std::optional<std::size_t> ItemAt(const PagePoint& point) const;

    // The item a step from item `from` lands on. Left and Right go to the item before or after
    // in reading order; Up and Down to the nearest line above or below that has items, at the
    // item there nearest in x. Without a `from` the walk starts at the first item (Down,
    // Right) or the last (Up, Left). Empty when there is no item to go to.
    std::optional<std::size_t> Step(std::optional<std::size_t> from, ItemStep step) const;

private:
    struct Item {
        PageRect rect;
        std::size_t line = 0; // counts the lines of both sections from the top
    };
    std::optional<std::size_t> StepToLine(std::size_t from, bool down) const;

    std::vector<Item> items_;
};

} // namespace tarq
