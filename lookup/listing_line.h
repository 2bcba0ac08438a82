#pragma once

// The lines of the listings list of a lookup: what the user picks a listing by.

#include "lookup/htarq_lookup.h"

#include <string>

namespace tarq {

// The locations of listing entry `number` of a loaded lookup: the alphabetic words that follow
// each ` loc="` from the listing's element up to the next listing's element (or the end of the
// text), in order, a word equal to the one before it left out, separated by single blanks.
std::string ListingLocations(const HTARQlookup& lookup, int number);

// The line of chosen listing `chosen`: the dates' display text, four blanks, for lift supports
// "(" + locations + ") ", then the description, in display form (plus separators expanded)
// unless `displayForm` is false. Catalogue text, not yet converted for output.
std::string ListingLine(const HTARQlookup& lookup, int chosen, bool displayForm);

} // namespace tarq
