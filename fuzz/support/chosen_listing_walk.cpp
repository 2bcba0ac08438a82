/*
 * Drives a lookup through nested choices in a fixed order (group and lift, make and steering,
 * model, years, listing) and calls the visitor at the innermost level. Each level's list is read
 * only after the choice above it was accepted, and a refused choice skips its whole branch.
 */
#include "fuzz/support/chosen_listing_walk.h"

#include "fuzz/support/require.h"

namespace tarq::fuzz {
namespace {

using Visit = std::function<void(HTARQlookup&)>;

void WalkYears(HTARQlookup& lookup, const Visit& visit) {
    for (int years = 0; years < static_cast<int>(lookup.yearRanges().size()); ++years) {
        if (!lookup.SetYears(years))
            continue;
        for (int listing = 0; listing < static_cast<int>(lookup.chosenListings().size());
             ++listing) {
            // The index comes from the list the lookup itself offers, so a refusal here traps
            // instead of skipping.
            Require(lookup.SetListing(listing));
            visit(lookup);
        }
    }
}

void WalkMakes(HTARQlookup& lookup, const Visit& visit) {
    for (int make = 0; make < static_cast<int>(lookup.makes().names.size()); ++make) {
        for (const bool steering : {false, true}) {
            if (!lookup.SetMake(make, steering))
                continue;
            for (int model = 0; model < static_cast<int>(lookup.models().names.size()); ++model) {
                if (lookup.SetModel(model) && lookup.LoadYears())
                    WalkYears(lookup, visit);
            }
        }
    }
}

} // namespace

void ForEachChosenListing(Catalog& catalog, const Visit& visit) {
    for (int group = 0; group < 16; ++group) {
        for (const bool lift : {false, true}) {
            // A new lookup for each group and lift value keeps choices of one branch out of the
            // next.
            HTARQlookup lookup(catalog);
            if (lookup.SetCategory(group, lift))
                WalkMakes(lookup, visit);
        }
    }
}

} // namespace tarq::fuzz
