/*
 * Builds the display text of one listing from a loaded lookup: ListingLine joins dates and
 * description, and calls ListingLocations for the part between them only when the lookup is for
 * lift supports.
 */
#include "lookup/listing_line.h"

#include "lookup/text_search.h"

#include <cctype>
#include <string_view>

namespace tarq {

std::string ListingLocations(const HTARQlookup& lookup, int number) {
    constexpr std::string_view kLoc = " loc=\"";
    const std::string_view text = *lookup.listingText();
    const std::size_t start = lookup.ListingStart(number);
    // The next listing's start is asked for only when there is a next listing.
    const std::size_t end = static_cast<std::size_t>(number) + 1 < lookup.listings().size()
                                ? lookup.ListingStart(number + 1)
                                : text.size();
    std::string locations;
    std::string_view previous;
    for (std::size_t at = FindText(text, kLoc, start); at != std::string_view::npos && at < end;
         at = FindText(text, kLoc, at + 1)) {
        const std::size_t first = at + kLoc.size();
        std::size_t last = first;
        while (last < text.size() && std::isalpha(static_cast<unsigned char>(text[last])))
            ++last;
        const std::string_view word = text.substr(first, last - first);
        // Just the last word kept is compared, so Front Front Rear Front becomes Front Rear Front.
        // An empty word leaves previous alone and so does not separate two equal words.
        if (word.empty() || word == previous)
            continue;
        if (!locations.empty())
            locations += ' ';
        locations += word;
        previous = word;
    }
    return locations;
}

std::string ListingLine(const HTARQlookup& lookup, int chosen, bool displayForm) {
    // chosen counts within the chosen listings, while listing.number is the index the lookup's
    // other calls take.
    const ChosenListing& listing = lookup.chosenListings()[chosen];
    std::string line;
    lookup.ListingDatesOf(listing.number).DisplayText(line);
    line += "    ";
    if (lookup.lift()) {
        line += '(';
        line += ListingLocations(lookup, listing.number);
        line += ") ";
    }
    if (displayForm)
        line += lookup.catalog().ExpandPlusSeparators(listing.description);
    else
        line += listing.description;
    return line;
}

} // namespace tarq
