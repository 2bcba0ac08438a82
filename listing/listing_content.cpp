/*
 * Builds headings in a list whose elements never move, so rows can keep pointers to them.
 */
#include "listing/listing_content.h"

namespace tarq {

RowHeading& ListingContent::NewHeading(std::int32_t kind, bool emphasised, std::string_view text) {
    RowHeading& heading = ownedHeadings.emplace_back(kind, emphasised);
    heading.BuildText(text);
    return heading;
}

} // namespace tarq
