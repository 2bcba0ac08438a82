#pragma once

// Small catalogues for the lookup tests, described in C++ and loaded from their bytes.

#include "catalogue/catalog.h"
#include "catalogue/catalog_builder.h"
#include "catalogue/text_char_source.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tarq::testing {

// The file bytes of a catalogue with the lookup header and `groups`.
std::string LookupCatalogBytes(std::vector<GroupSource> groups);

// Parts: ride-control shocks "1234", "1234A" and "555" (no bar code), lift support "4321",
// steering stabilizer "7001".
std::string LookupHeaderText();

// A listing element on the lines the usage search relies on:
//   <listing dates="DATES" d="DESCRIPTION">
//   BODY
//   </listing>
std::string ListingElement(std::string_view dates, std::string_view description,
                           std::string_view body);

// An `a` element at `loc` (and `side` when not empty) holding one part element per number.
std::string Application(std::string_view loc, std::string_view side,
                        std::initializer_list<std::string_view> parts);

// The bytes of a catalogue with the lookup header and `groups`, and a Catalog that has
// loaded them (`loaded` tells whether Load succeeded).
class LoadedCatalog {
public:
    explicit LoadedCatalog(std::vector<GroupSource> groups);
    // Loads the given file bytes as they are (for truncated or otherwise damaged files).
    struct FileBytes {
        std::string bytes;
    };
    explicit LoadedCatalog(FileBytes file);
    LoadedCatalog(const LoadedCatalog&) = delete;
    LoadedCatalog& operator=(const LoadedCatalog&) = delete;

    std::string messages() const { return diagnostics.str(); }
    // The parts-list entry with this part number; the catalogue must have it.
    const Part& PartNumbered(std::string_view partNumber) const;

    std::string bytes;
    TextCharSource source;
    std::ostringstream diagnostics;
    Catalog catalog;
    bool loaded = false;
};

} // namespace tarq::testing
