#pragma once

// Listings composed from a few lines of listing text over a small catalogue built in memory,
// and a readable form of the rows they give, for the composer tests.

#include "catalogue/catalog.h"
#include "catalogue/text_char_source.h"
#include "listing/listing_composer.h"

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace tarq::testing {

// One part of the fixture's parts list: its category (one product line per category) and the
// attributes of its `part` tag after MG, such as pkg="PR" or fn="f1".
struct FixturePart {
    std::int32_t category;
    std::string mg;
    std::string attributes;
};

// A catalogue with `parts` and the footnotes `footnotes` (`fn` elements), loaded from the
// bytes of a whole catalogue file. Its one vehicle (Passenger Cars, "Alder", "Coupe") has
// `listingText` as its ride-control listing text.
class FixtureCatalog {
public:
    FixtureCatalog(const std::vector<FixturePart>& parts, const std::string& footnotes,
                   const std::string& listingText = "<listing/>\n");

    FixtureCatalog(const FixtureCatalog&) = delete;
    FixtureCatalog& operator=(const FixtureCatalog&) = delete;

    bool loaded = false;
    std::string bytes;
    TextCharSource source;
    std::ostringstream diagnostics;
    Catalog catalog;
};

// The parts most tests use: ride-control shocks of categories 0, 1 and 2 (1001 to 1004,
// 2001 to 2003, 3001), mounting and boot kits (9001, 9002, 10001), a pair-priced boot kit
// (10002), lift supports (11001 to 11003), a steering stabilizer kit (12001), a conversion
// kit (14001), and generic entries 100 (NA), 500 (NR), 650 and 850.
std::vector<FixturePart> StandardParts();

// Footnotes f1 ("Gas charged."), f2, fDOT_ONE, f9 ("One unit required per vehicle.") and
// f2a, whose code sorts like f2's.
std::string StandardFootnotes();

// One listing composed over a catalogue.
class ComposedListing {
public:
    // Composes `listingText` (one listing element) over `catalog` for `productGroup`, under
    // a title laid out from `title` in the title font.
    ComposedListing(FixtureCatalog& catalog, const std::string& listingText,
                    std::int32_t productGroup = 0, const PageElement* pageTemplate = nullptr,
                    const std::string& title = "");

    // The message written while composing (empty on success).
    std::string message;
    bool composed = false;
    ListingComposer composer;
};

// Composes over a fresh catalogue of the standard parts and footnotes.
class StandardListing {
public:
    explicit StandardListing(const std::string& listingText, std::int32_t productGroup = 0);

    bool composed() const { return listing->composed; }
    const std::string& message() const { return listing->message; }
    ListingComposer& composer() { return listing->composer; }

    std::unique_ptr<FixtureCatalog> catalog;
    std::unique_ptr<ComposedListing> listing;
};

// The text of a laid-out element: its runs' characters, with one blank wherever a run does
// not start where the previous one ended, lines joined by " / ".
std::string ElementText(const TextElement& element);

// One row as "key label [left|right]": the label's text (nothing for none) and, for rows with
// parts, each cell's part number ("gen" and the code for a generic entry) followed by "^" and
// its footnote codes; "(x)" marks a cell whose text was discarded.
std::string RowText(const ListingRow& row);
std::vector<std::string> RowTexts(const RowList& rows);

} // namespace tarq::testing
