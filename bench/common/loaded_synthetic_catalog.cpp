/*
 * Builds the bytes before the source that reads them and the catalogue that reads the source, an
 * order set by the members' declaration.
 */
#include "bench/common/loaded_synthetic_catalog.h"

#include "catalogue/catalog_builder.h"

namespace tarq::bench {

LoadedSyntheticCatalog::LoadedSyntheticCatalog(const SyntheticCatalogSize& size)
    : bytes(BuildCatalogFile(MakeSyntheticCatalog(size))), source(bytes),
      catalog(&source, &diagnostics) {
    loaded = catalog.Load();
}

LoadedSyntheticCatalog& FullSizeSyntheticCatalog() {
    // Initialised once, so the size is read from the environment on the first call alone.
    static LoadedSyntheticCatalog synthetic{FullBenchmarkSize()};
    return synthetic;
}

} // namespace tarq::bench
