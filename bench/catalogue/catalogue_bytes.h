#pragma once

// The bytes that a catalogue load reads, for the load benchmarks and their references: a
// synthetic catalogue file and, inside it, the tagged header text (the catalog start tag, the
// parts list and the footnotes) that the reference parsers read.

#include "bench/common/synthetic_catalog.h"

#include <string>
#include <string_view>

namespace tarq::bench {

struct CatalogueBytes {
    explicit CatalogueBytes(const SyntheticCatalogSize& size);
    CatalogueBytes(const CatalogueBytes&) = delete;
    CatalogueBytes& operator=(const CatalogueBytes&) = delete;

    std::size_t parts;
    std::string file;
    // The header text as it stands in `file`.
    std::string_view header;
};

// The catalogue of the default size (100,000 parts), built on first use.
const CatalogueBytes& FullSizeCatalogueBytes();

// A catalogue of `parts` parts with as many models per part as the default size and short
// listings: a load reads the index and the header, never a listing text, so their length
// only costs memory.
SyntheticCatalogSize LoadGrowthSize(std::size_t parts);

} // namespace tarq::bench
