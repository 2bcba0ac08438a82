// Listing composition and the sweeps of `tarq check` over synthetic catalogues.
//
// BM_ComposeAndMeasureLargeListing: the title, composition and measurement of the longest
// listing element the generator writes, chosen through the lookup as `tarq show` chooses it.
// BM_CheckSweep composes every listing of a full-size catalogue and searches the uses of every part
// with a bar code; BM_ListingSweep and BM_UsageSweep are its two halves, and BM_PlainScan reads the
// same listing texts through the cache and counts their part elements with a block search, the
// floor the usage sweep is measured against: it must stay a small multiple of the plain scan, not
// parts × text. The sweeps report that multiple as the counter "times_plain_scan" (a plain scan
// timed once before the sweep).
#include "bench/common/loaded_synthetic_catalog.h"
#include "bench/common/seconds_of.h"
#include "bench/common/synthetic_catalog.h"
#include "bench/common/walked_texts.h"
#include "catalogue/catalog.h"
#include "catalogue/vehicle_index.h"
#include "cli/listing_fonts.h"
#include "listing/chosen_listing.h"
#include "listing/listing_composer.h"
#include "listing/listing_sweep.h"
#include "lookup/htarq_lookup.h"
#include "lookup/listing_elements.h"
#include "lookup/part_elements.h"
#include "lookup/text_search.h"
#include "lookup/usage_sweep.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

namespace tarq {
namespace {

// A loaded synthetic catalogue with the listing fonts loaded too; `error` says why not.
struct LoadedCatalog : bench::LoadedSyntheticCatalog {
    explicit LoadedCatalog(const bench::SyntheticCatalogSize& size) : LoadedSyntheticCatalog(size) {
        std::string reason;
        loaded = loaded && cli::LoadListingFonts(reason);
        if (!loaded)
            error = diagnostics.str() + reason;
    }

    std::string error;
};

// The full-size catalogue: 100,000 parts, 20,000 models, about 100 MB of listing text.
LoadedCatalog& FullSize() {
    static LoadedCatalog loaded{bench::SyntheticCatalogSize{}};
    return loaded;
}

// One model with a large listing budget, so that its listing elements hold the most parts
// the generator puts into one.
LoadedCatalog& OneLargeModel() {
    static LoadedCatalog loaded{bench::SyntheticCatalogSize{4000, 1, 400'000}};
    return loaded;
}

// The plain scan: every listing text read through the cache, its part elements counted.
std::int64_t CountPartElements(Catalog& catalog) {
    std::int64_t elements = 0;
    bench::ForEachWalkedText(catalog, [&](int, int, int, int, const std::string& text) {
        for (std::size_t at = FindText(text, kPartElementStart, 0); at != std::string::npos;
             at = FindText(text, kPartElementStart, at + kPartElementStart.size()))
            ++elements;
    });
    return elements;
}

// The faster of two plain scans, so that a first, colder pass does not flatter the sweep.
double PlainScanSeconds(Catalog& catalog) {
    const auto scan = [&] { benchmark::DoNotOptimize(CountPartElements(catalog)); };
    return std::min(bench::SecondsOf(scan), bench::SecondsOf(scan));
}

// Chooses, in the ride-control lookup of the first model of the first make of group `group`,
// the listing whose element starts at `start`.
bool ChooseListingAt(HTARQlookup& lookup, int group, std::size_t start) {
    if (!lookup.SetCategory(group, false) || !lookup.SetMake(0, false) || !lookup.SetModel(0) ||
        !lookup.LoadYears())
        return false;
    for (int years = 0; years < static_cast<int>(lookup.yearRanges().size()); ++years) {
        if (!lookup.SetYears(years))
            return false;
        for (int listing = 0; listing < static_cast<int>(lookup.chosenListings().size());
             ++listing) {
            if (lookup.ListingStart(lookup.chosenListings()[listing].number) == start)
                return lookup.SetListing(listing);
        }
    }
    return false;
}

void BM_ComposeAndMeasureLargeListing(benchmark::State& state) {
    LoadedCatalog& large = OneLargeModel();
    if (!large.loaded) {
        state.SkipWithError(large.error.c_str());
        return;
    }
    Catalog& catalog = large.catalog;
    const int model = FirstChild(FirstChild(0));
    const std::string* text = catalog.GetSectionText(ListingSlot(model, kRideControl));
    if (text == nullptr) {
        state.SkipWithError("the model has no ride-control listing text");
        return;
    }
    // The element with the most part elements.
    const std::vector<ListingElement> elements = FindListingElements(*text);
    ListingElement largest = elements.front();
    std::size_t mostParts = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const std::size_t end = i + 1 < elements.size() ? elements[i + 1].start : text->size();
        std::size_t parts = 0;
        ForEachPartElement(
            std::string_view(*text).substr(elements[i].start, end - elements[i].start),
            [&](std::string_view, std::size_t) { ++parts; });
        if (parts > mostParts) {
            mostParts = parts;
            largest = elements[i];
        }
    }

    // The lookup of the first model, its chosen listing the largest element.
    HTARQlookup lookup(catalog);
    if (!ChooseListingAt(lookup, GroupNumber(catalog, 0), largest.start)) {
        state.SkipWithError("the lookup does not offer the largest listing");
        return;
    }
    const ListingTemplates templates;
    std::size_t rows = 0;
    for (auto _ : state) {
        ListingComposer composer(&templates.For(kRideControl));
        if (!ComposeChosenListing(catalog, lookup, composer)) {
            state.SkipWithError(large.diagnostics.str().c_str());
            break;
        }
        rows = composer.frontRows().size() + composer.rearRows().size();
        benchmark::DoNotOptimize(composer.Extent());
    }
    state.counters["parts"] = static_cast<double>(mostParts);
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ComposeAndMeasureLargeListing)->Unit(benchmark::kMicrosecond);

void BM_CheckSweep(benchmark::State& state) {
    LoadedCatalog& full = FullSize();
    if (!full.loaded) {
        state.SkipWithError(full.error.c_str());
        return;
    }
    const ListingTemplates templates;
    const double plainScan = PlainScanSeconds(full.catalog);
    double swept = 0;
    std::size_t failures = 0;
    for (auto _ : state) {
        swept += bench::SecondsOf([&] {
            const ListingSweepResult listings = SweepListings(full.catalog, templates);
            const std::vector<PartUsage> usage = SweepUsage(full.catalog);
            failures = listings.failures.size() + FailedSearches(usage);
            state.counters["listings"] = listings.listings;
            state.counters["parts"] = static_cast<double>(usage.size());
        });
    }
    state.counters["failures"] = static_cast<double>(failures);
    state.counters["times_plain_scan"] =
        swept / static_cast<double>(state.iterations()) / plainScan;
    state.SetBytesProcessed(state.iterations() * bench::WalkedTextBytes(full.catalog));
}
BENCHMARK(BM_CheckSweep)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ListingSweep(benchmark::State& state) {
    LoadedCatalog& full = FullSize();
    if (!full.loaded) {
        state.SkipWithError(full.error.c_str());
        return;
    }
    const ListingTemplates templates;
    for (auto _ : state) {
        const ListingSweepResult listings = SweepListings(full.catalog, templates);
        state.counters["listings"] = listings.listings;
        state.counters["failures"] = static_cast<double>(listings.failures.size());
    }
    state.SetBytesProcessed(state.iterations() * bench::WalkedTextBytes(full.catalog));
}
BENCHMARK(BM_ListingSweep)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_UsageSweep(benchmark::State& state) {
    LoadedCatalog& full = FullSize();
    if (!full.loaded) {
        state.SkipWithError(full.error.c_str());
        return;
    }
    const double plainScan = PlainScanSeconds(full.catalog);
    double swept = 0;
    for (auto _ : state) {
        swept += bench::SecondsOf([&] {
            const std::vector<PartUsage> usage = SweepUsage(full.catalog);
            benchmark::DoNotOptimize(usage.data());
            state.counters["parts"] = static_cast<double>(usage.size());
        });
    }
    state.counters["times_plain_scan"] =
        swept / static_cast<double>(state.iterations()) / plainScan;
    state.SetBytesProcessed(state.iterations() * bench::WalkedTextBytes(full.catalog));
}
BENCHMARK(BM_UsageSweep)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlainScan(benchmark::State& state) {
    LoadedCatalog& full = FullSize();
    if (!full.loaded) {
        state.SkipWithError(full.error.c_str());
        return;
    }
    std::int64_t elements = 0;
    for (auto _ : state) {
        elements = CountPartElements(full.catalog);
        benchmark::DoNotOptimize(elements);
    }
    state.counters["part_elements"] = static_cast<double>(elements);
    state.SetBytesProcessed(state.iterations() * bench::WalkedTextBytes(full.catalog));
}
BENCHMARK(BM_PlainScan)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace tarq

BENCHMARK_MAIN();
