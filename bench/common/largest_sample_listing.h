#pragma once

// The bundled sample catalogue packed in memory, and the ride-control listing of it with the
// most rows: the listing the desktop benchmarks click on and redraw.

#include "catalogue/catalog.h"
#include "listing/listing_sweep.h"
#include "lookup/htarq_lookup.h"

#include <string>

namespace tarq::bench {

// The packed bytes of the sample catalogue in `sourceRoot`/data/sample; empty with `error`
// set when it cannot be read.
std::string PackedSample(const std::string& sourceRoot, std::string& error);

// Where a listing stands in the lookup: the index chosen at each step of the wizard.
struct ListingChoice {
    int group = 0, make = 0, model = 0, years = 0, listing = 0;
};

// Makes the lookup's choices those of `choice`; false when one of them is refused.
bool Choose(HTARQlookup& lookup, const ListingChoice& choice);

// The listing of any group whose composed ride-control page has the most rows.
ListingChoice LargestListing(Catalog& catalog, const ListingTemplates& templates);

} // namespace tarq::bench
