#pragma once

// Walks every listing a catalogue's lookup offers, for the targets that check each one.

#include "catalogue/catalog.h"
#include "lookup/htarq_lookup.h"

#include <functional>

namespace tarq::fuzz {

// Calls `visit` with a lookup set to each listing offered: every group (with and without
// lift), every make (either steering), model and year range, and each listing chosen there.
void ForEachChosenListing(Catalog& catalog, const std::function<void(HTARQlookup&)>& visit);

} // namespace tarq::fuzz
