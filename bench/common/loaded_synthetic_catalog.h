#pragma once

// A synthetic catalogue built into file bytes and loaded from them, held together for the
// whole benchmark run (the catalogue reads its listing texts from `bytes` through `source`).

#include "bench/common/synthetic_catalog.h"
#include "catalogue/catalog.h"
#include "catalogue/text_char_source.h"

#include <sstream>
#include <string>

namespace tarq::bench {

struct LoadedSyntheticCatalog {
    // Builds the catalogue of `size` and loads it; `loaded` tells whether Load succeeded, and
    // `diagnostics` holds what the catalogue reported.
    explicit LoadedSyntheticCatalog(const SyntheticCatalogSize& size = {});
    LoadedSyntheticCatalog(const LoadedSyntheticCatalog&) = delete;
    LoadedSyntheticCatalog& operator=(const LoadedSyntheticCatalog&) = delete;

    std::string bytes;
    TextCharSource source;
    std::ostringstream diagnostics;
    Catalog catalog;
    bool loaded = false;
};

// The catalogue of the default, full size, built and loaded on first use and kept for all
// benchmarks of the run.
LoadedSyntheticCatalog& FullSizeSyntheticCatalog();

} // namespace tarq::bench
