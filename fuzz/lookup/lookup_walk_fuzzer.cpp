// Loads arbitrary bytes as a catalogue file and, when they load, walks every lookup the index
// offers (every group number with and without lift, every make with and without steering,
// every model, year range and listing, a copy of each session) and searches the uses of every
// part. A search must write exactly one line when it fails and none when it succeeds, its rows
// must come as headings and whole entries, and every listing text taken must be released.
#include "catalogue/catalog.h"
#include "fuzz/support/fuzzed_catalogue.h"
#include "lookup/htarq_lookup.h"
#include "lookup/listing_line.h"
#include "lookup/usage_rows.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

using namespace tarq;

void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}

void RequireNoTextHeld(const Catalog& catalog) {
    const int slots = static_cast<int>(catalog.vindex().size());
    for (int slot = 0; slot < slots; ++slot)
        Require(catalog.SectionTextUses(slot) == 0);
}

bool SameNames(const LookupList& a, const LookupList& b) {
    return a.index == b.index && a.chosen == b.chosen &&
           std::equal(a.names.begin(), a.names.end(), b.names.begin(), b.names.end(),
                      [](const char* x, const char* y) { return std::string(x) == y; });
}

void RequireSameSession(const HTARQlookup& a, const HTARQlookup& b) {
    Require(SameNames(a.makes(), b.makes()) && SameNames(a.models(), b.models()) &&
            SameNames(a.years(), b.years()) && a.listings() == b.listings() &&
            a.chosenListing() == b.chosenListing() &&
            a.chosenListings().size() == b.chosenListings().size());
}

void WalkYears(HTARQlookup& lookup) {
    for (int years = 0; years < static_cast<int>(lookup.yearRanges().size()); ++years) {
        if (!lookup.SetYears(years))
            continue;
        for (int listing = 0; listing < static_cast<int>(lookup.chosenListings().size());
             ++listing) {
            Require(lookup.SetListing(listing));
            ListingLine(lookup, listing, true);
            Require(lookup.ListingStart(lookup.chosenListings()[listing].number) <
                    lookup.listingText()->size());
        }
        const HTARQlookup copy(lookup);
        RequireSameSession(copy, lookup);
    }
}

void WalkLookups(Catalog& catalog) {
    for (int group = 0; group < 16; ++group) {
        for (const bool lift : {false, true}) {
            HTARQlookup lookup(catalog);
            if (!lookup.SetCategory(group, lift))
                continue;
            for (int make = 0; make < static_cast<int>(lookup.makes().names.size()); ++make) {
                for (const bool steering : {false, true}) {
                    if (!lookup.SetMake(make, steering))
                        continue;
                    for (int model = 0; model < static_cast<int>(lookup.models().names.size());
                         ++model) {
                        Require(lookup.SetModel(model));
                        if (lookup.LoadYears())
                            WalkYears(lookup);
                    }
                }
            }
        }
    }
    RequireNoTextHeld(catalog);
}

void RequireWholeEntries(const UsageRows& rows) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (IsHeadingRow(rows[row]))
            continue;
        Require(row + 1 < rows.size() && !IsHeadingRow(rows[row + 1]));
        ++row;
    }
}

void SearchEveryPart(Catalog& catalog, std::ostringstream& diagnostics) {
    for (const Part& part : catalog.partsList()) {
        diagnostics.str("");
        HTARQlookup usage(catalog);
        const bool found = usage.FindUsage(part);
        const std::string messages = diagnostics.str();
        const auto lines = std::count(messages.begin(), messages.end(), '\n');
        Require(lines == (found ? 0 : 1));
        RequireWholeEntries(usage.listings());
    }
    RequireNoTextHeld(catalog);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzedCatalogue file(data, size);
    if (!file.catalog.Load())
        return 0;
    WalkLookups(file.catalog);
    SearchEveryPart(file.catalog, file.diagnostics);
    return 0;
}
