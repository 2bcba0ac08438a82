#pragma once

// Reads one `listing` element from the catalogue reader's current input: the settings of its
// start tag, then its `a` elements and their `p` elements, each part resolved in the parts
// list and handed to the row placer.

#include "catalogue/catalog.h"
#include "listing/listing_content.h"
#include "listing/row_placer.h"

#include <string_view>

namespace tarq {

class ListingParser {
public:
    // Fills `content`, whose row lists are empty and whose product group is set.
    ListingParser(ListingContent& content, Catalog& catalog);

    // False at the first fault, with one line on the catalogue's diagnostic stream.
    bool Read();

private:
    bool ReadListingStart();
    bool ReadApplication();
    bool ReadPart(ApplicationEntry& application);
    void Fail(std::string_view message) { catalog_.diagnostics() << message; }
    // The parts-list key of the part number `number` whose first digit run is `value`, as
    // Part::NumberKey makes it, filled into one key that every look-up of the listing reuses
    // instead of making a part per look-up.
    const Part& NumberKey(std::string_view number, std::int32_t value);

    ListingContent& content_;
    Catalog& catalog_;
    RowPlacer placer_;
    Part numberKey_;
};

} // namespace tarq
