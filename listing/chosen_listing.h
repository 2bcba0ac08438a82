#pragma once

// Composing the listing a lookup chose, as the listing page shows it: the title laid out from
// the chosen make, model, dates and description, then the chosen listing element composed from
// the lookup's listing text.

#include "catalogue/catalog.h"
#include "listing/listing_composer.h"
#include "lookup/htarq_lookup.h"

#include <cstddef>
#include <string_view>

namespace tarq {

// Composes the listing element that starts at `start` in a model's listing text into a fresh
// `composer` whose product group (and title, if any) are set. The catalogue's reader reads
// from the text for the call and is pointed back at its input afterwards. False with one line
// in the catalogue's diagnostic stream.
bool ComposeListingAt(Catalog& catalog, std::string_view text, std::size_t start,
                      ListingComposer& composer);

// Lays out the title of the lookup's chosen listing (make and model in display form) and
// composes that listing into a fresh `composer`, made over the template of the lookup's
// product group; sets its product group. The lookup must have a chosen listing. False with one line
// in the catalogue's diagnostic stream, also when the lookup no longer holds its listing text.
bool ComposeChosenListing(Catalog& catalog, HTARQlookup& lookup, ListingComposer& composer);

} // namespace tarq
