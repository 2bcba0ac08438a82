/*
 * Builds a synthetic catalogue in memory and finds the header text inside it, so that a load and a
 * reference parser can read the same bytes.
 */
#include "bench/catalogue/catalogue_bytes.h"

#include "catalogue/catalog_builder.h"

#include <algorithm>
#include <stdexcept>

namespace tarq::bench {

CatalogueBytes::CatalogueBytes(const SyntheticCatalogSize& size) : parts(size.parts) {
    const CatalogSource source = MakeSyntheticCatalog(size);
    file = BuildCatalogFile(source);
    // The header text follows the index directly; it is found once, by its bytes.
    const std::size_t start = file.find(source.header);
    if (start == std::string::npos)
        throw std::logic_error("the header text is not in the catalogue file");
    // A view into `file`, not a copy: changing `file` afterwards could leave it dangling.
    header = std::string_view(file).substr(start, source.header.size());
}

const CatalogueBytes& FullSizeCatalogueBytes() {
    static const CatalogueBytes bytes{FullBenchmarkSize()};
    return bytes;
}

SyntheticCatalogSize LoadGrowthSize(std::size_t parts) {
    const SyntheticCatalogSize base;
    SyntheticCatalogSize size;
    size.parts = parts;
    // Multiplying before dividing keeps the fraction: half the base parts gives half the models,
    // and never fewer than one.
    size.models = std::max<std::size_t>(1, base.models * parts / base.parts);
    size.listingBytes = size.models * 200;
    return size;
}

} // namespace tarq::bench
