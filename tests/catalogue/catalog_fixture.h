#pragma once

// Catalogues built in memory from a few lines of C++ and loaded from their bytes, with the
// diagnostics collected, for the catalogue tests.

#include "catalogue/catalog.h"
#include "catalogue/catalog_builder.h"
#include "catalogue/text_char_source.h"

#include <sstream>
#include <string>
#include <string_view>

namespace tarq::testing {

// The bytes of a catalogue file and a Catalog reading them.
class CatalogFixture {
public:
    explicit CatalogFixture(std::string fileBytes)
        : bytes(std::move(fileBytes)), source(bytes), catalog(&source, &diagnostics) {}

    CatalogFixture(const CatalogFixture&) = delete;
    CatalogFixture& operator=(const CatalogFixture&) = delete;

    std::string messages() const { return diagnostics.str(); }

    std::string bytes;
    TextCharSource source;
    std::ostringstream diagnostics;
    Catalog catalog;
};

// The tagged header text: a catalog start tag, `partsList` and `footnotes`.
std::string HeaderText(std::string_view partsList,
                       std::string_view footnotes = "<footnotes>\n</footnotes>\n");

// A parts_list element with one line of passenger-car shocks holding `parts`.
std::string ShockPartsList(std::string_view parts);

// A catalogue with one group, one make and one model whose ride-control listing is `listing`.
CatalogSource OneModelCatalog(std::string header, std::string listing = "<listing/>\n");

} // namespace tarq::testing
