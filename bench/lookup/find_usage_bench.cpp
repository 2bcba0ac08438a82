// The usage search of one part over a full-size synthetic catalogue, next to a plain memmem
// scan of the same listing bytes for the same needle: the search should cost little more than
// reading the texts through the cache and scanning them.
#include "bench/common/loaded_synthetic_catalog.h"
#include "bench/common/seconds_of.h"
#include "bench/common/synthetic_catalog.h"
#include "catalogue/catalog.h"
#include "catalogue/vehicle_index.h"
#include "catalogue/vehicle_tree_walk.h"
#include "lookup/htarq_lookup.h"
#include "lookup/usage_collector.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <string>

namespace tarq {
namespace {

// A ride-control part from the first twentieth of the parts list, so the search has hits to
// merge.
const Part* RideControlPart(const Catalog& catalog) {
    for (std::size_t index = catalog.partsList().size() / 20;; ++index) {
        if (bench::SyntheticPartProductGroup(index) != kRideControl)
            continue;
        const auto part = catalog.partsList().FindNumber(bench::SyntheticPartNumber(index));
        return part == catalog.partsList().end() ? nullptr : &*part;
    }
}

// Bytes of all ride-control listing texts, as the usage walk visits them.
std::int64_t WalkedBytes(const Catalog& catalog) {
    std::int64_t total = 0;
    ForEachUsageModel(catalog, kRideControl, [&](int, int, int model) {
        const int slot = ListingSlot(model, kRideControl);
        total += catalog.vindex()[slot] - catalog.vindex()[slot - 1];
        return true;
    });
    return total;
}

// The part every benchmark here searches for; null, with the benchmark skipped, when the
// catalogue did not load.
const Part* SearchedPart(benchmark::State& state, const bench::LoadedSyntheticCatalog& synthetic) {
    const Part* part = synthetic.loaded ? RideControlPart(synthetic.catalog) : nullptr;
    if (part == nullptr)
        state.SkipWithError("the synthetic catalogue did not load");
    return part;
}

void BM_FindUsage(benchmark::State& state) {
    bench::LoadedSyntheticCatalog& synthetic = bench::FullSizeSyntheticCatalog();
    const Part* part = SearchedPart(state, synthetic);
    if (part == nullptr)
        return;
    HTARQlookup usage(synthetic.catalog);
    for (auto _ : state) {
        if (!usage.FindUsage(*part)) {
            state.SkipWithError(synthetic.diagnostics.str().c_str());
            return;
        }
        benchmark::DoNotOptimize(usage.listings().data());
    }
    state.counters["rows"] = static_cast<double>(usage.listings().size());
    state.SetBytesProcessed(state.iterations() * WalkedBytes(synthetic.catalog));
}
BENCHMARK(BM_FindUsage)->Unit(benchmark::kMillisecond);

// The same needle counted with memmem directly over the file bytes of the same texts: no
// cache, no copying, no row building.
std::int64_t CountNeedleHits(const Catalog& catalog, const std::string& file,
                             const std::string& needle) {
    std::int64_t hits = 0;
    ForEachUsageModel(catalog, kRideControl, [&](int, int, int model) {
        const int slot = ListingSlot(model, kRideControl);
        const char* at = file.data() + catalog.vindex()[slot - 1];
        const char* end = file.data() + catalog.vindex()[slot];
        while (const void* found =
                   memmem(at, static_cast<std::size_t>(end - at), needle.data(), needle.size())) {
            ++hits;
            at = static_cast<const char*>(found) + needle.size();
        }
        return true;
    });
    return hits;
}

void BM_PlainMemmemScan(benchmark::State& state) {
    bench::LoadedSyntheticCatalog& synthetic = bench::FullSizeSyntheticCatalog();
    const Part* part = SearchedPart(state, synthetic);
    if (part == nullptr)
        return;
    const std::string needle = UsageNeedle(*part);
    std::int64_t hits = 0;
    for (auto _ : state) {
        hits = CountNeedleHits(synthetic.catalog, synthetic.bytes, needle);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.SetBytesProcessed(state.iterations() * WalkedBytes(synthetic.catalog));
}
BENCHMARK(BM_PlainMemmemScan)->Unit(benchmark::kMillisecond);

// FindUsage and the memmem scan taken in turn in each iteration, so that both meet the same
// load of the shared machine; the counter "ratio" is FindUsage's time over memmem's.
void BM_FindUsageVsMemmem(benchmark::State& state) {
    bench::LoadedSyntheticCatalog& synthetic = bench::FullSizeSyntheticCatalog();
    const Part* part = SearchedPart(state, synthetic);
    if (part == nullptr)
        return;
    HTARQlookup usage(synthetic.catalog);
    const std::string needle = UsageNeedle(*part);
    double searchSeconds = 0;
    double memmemSeconds = 0;
    for (auto _ : state) {
        bool found = false;
        searchSeconds += bench::SecondsOf([&] { found = usage.FindUsage(*part); });
        if (!found) {
            state.SkipWithError(synthetic.diagnostics.str().c_str());
            return;
        }
        memmemSeconds += bench::SecondsOf([&] {
            benchmark::DoNotOptimize(CountNeedleHits(synthetic.catalog, synthetic.bytes, needle));
        });
    }
    state.counters["ratio"] = searchSeconds / memmemSeconds;
}
BENCHMARK(BM_FindUsageVsMemmem)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarq

BENCHMARK_MAIN();
