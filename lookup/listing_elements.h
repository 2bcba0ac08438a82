#pragma once

// The listing elements of a model's listing text as the lookup finds them, and the
// description of each as the lookup reads it. The lookup's years and listings, the listing
// sweep and whatever else walks listing texts all find them here.

#include "catalogue/catalog.h"
#include "catalogue/listing_dates.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarq {

// One `listing` element of a listing text.
struct ListingElement {
    std::size_t start = 0;      // the "<" of "<listing dates="
    std::size_t afterDates = 0; // just after the closing quote of the dates value
    ListingDates dates;
};

// Every "<listing dates=" of `text` with a closed dates value, in order; the value may be
// quoted with either quote character.
std::vector<ListingElement> FindListingElements(std::string_view text);

// Reads the description of the listing element whose dates value ends just before
// `afterDates`: the `d` value directly after the dates, entities replaced, or "?????" when the
// element has none there. Reads through the catalogue's reader, whose input is restored; the
// reader's quote character is left as the value's.
void ReadListingDescription(Catalog& catalog, std::string_view text, std::size_t afterDates,
                            std::string& description);

} // namespace tarq
