#pragma once

// Where a row's label or cells are drawn, for whoever must point at them: scripted clicks and
// the tests of picking.

#include "listing/listing_composer.h"
#include "page/page_geometry.h"

#include <cstddef>
#include <optional>

namespace tarq {

enum class ListingSection { kFront, kRear };
enum class ListingItem { kLabel, kLeft, kRight };

// The rectangle of `item` of row `index` (0-based) of `section` with the listing drawn at
// `origin`; empty when the row does not exist, has no label, or the cell is not drawn.
std::optional<PageRect> DrawnItemRect(const ListingComposer& listing, const PagePoint& origin,
                                      ListingSection section, std::size_t index, ListingItem item);

// The middle of `rect`.
PagePoint CentreOf(const PageRect& rect);

} // namespace tarq
