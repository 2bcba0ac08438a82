#pragma once

// Large synthetic catalogues for benchmarks, generated in memory at benchmark time. Every
// listing composes and keeps to the line-oriented shape that the lookup and the usage search
// read, so the same catalogue serves loading, lookup, usage and composition benchmarks.

#include "catalogue/catalog_builder.h"

#include <cstddef>
#include <string>

namespace tarq::bench {

struct SyntheticCatalogSize {
    std::size_t parts = 100'000;
    std::size_t models = 20'000;
    // Total bytes of listing text over all models and product groups, approximately.
    std::size_t listingBytes = 100'000'000;

    // The default size times `factor`, with at least 40 parts and one model.
    static SyntheticCatalogSize Scaled(double factor);
};

// The size the benchmarks call full: the default one, or the default times the factor in the
// environment variable TARQ_BENCH_SCALE (the smoke run of every benchmark in scripts/test uses
// a small one, so that it only shows the programs still run).
SyntheticCatalogSize FullBenchmarkSize();

// The same catalogue for the same size on every run: three vehicle groups, makes of 40
// models, parts spread over every product line (with prices, bar codes, some own footnotes),
// 60 footnotes, and for each model newest-first ride-control listings, and for some models
// steering-stabilizer and lift-support listings.
CatalogSource MakeSyntheticCatalog(const SyntheticCatalogSize& size = {});

// What part `index` (0 to parts - 1) of a synthetic catalogue is: its part number and the
// product group whose listings use it (0 ride control, 1 steering stabilizer, 2 lift
// support). Every part is used by at least one listing when the catalogue has at least as
// many listing rows as parts, which the default size has many times over.
std::string SyntheticPartNumber(std::size_t index);
int SyntheticPartProductGroup(std::size_t index);

} // namespace tarq::bench
