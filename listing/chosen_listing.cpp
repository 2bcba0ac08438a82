/*
 * Composes a listing in two stages: the title from the lookup's chosen names, dates and
 * description, then the body, which the catalogue's own reader takes from the lookup's listing
 * text.
 */
#include "listing/chosen_listing.h"

#include "catalogue/scoped_reader_input.h"
#include "catalogue/text_char_source.h"
#include "listing/listing_title.h"

#include <string>

namespace tarq {
namespace {

// The chosen entry's name as the title shows it (inline markers replaced); a copy, since the
// catalogue's plain-text answer is overwritten by the next call.
std::string PlainName(Catalog& catalog, const LookupList& list) {
    return std::string(catalog.PlainText(list.names[list.chosen]));
}

} // namespace

bool ComposeListingAt(Catalog& catalog, std::string_view text, std::size_t start,
                      ListingComposer& composer) {
    // A start equal to the text's length gives an empty listing; one beyond it makes substr throw.
    TextCharSource listing(text.substr(start));
    // Declared after the source, so it is destroyed first and the reader never outlasts the text
    // it was pointed at.
    ScopedReaderInput input(catalog, listing);
    return composer.Compose(catalog);
}

bool ComposeChosenListing(Catalog& catalog, HTARQlookup& lookup, ListingComposer& composer) {
    const ChosenListing& chosen = lookup.chosenListings()[lookup.chosenListing()];
    BuildListingTitle(composer.title(), PlainName(catalog, lookup.makes()),
                      PlainName(catalog, lookup.models()), lookup.ListingDatesOf(chosen.number),
                      chosen.description);
    // The title is already laid out here, so a composer that comes back with false is not fresh
    // any more.
    if (lookup.listingText() == nullptr) {
        catalog.diagnostics() << "Couldn't allocate buffer: years.group=\"" << lookup.years().index
                              << "\"\n";
        return false;
    }
    composer.SetProductGroup(lookup.productGroup());
    return ComposeListingAt(catalog, *lookup.listingText(), lookup.ListingStart(chosen.number),
                            composer);
}

} // namespace tarq
