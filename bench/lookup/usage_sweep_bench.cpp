// The usage search of every part from one pass over the listing texts, over a full-size
// synthetic catalogue, beside its floors.
//
// BM_PartElementScan reads every listing text of the three usage walks through the cache and
// visits its part elements: the floor of any sweep. BM_PartElementDispatch also finds the part
// of each element's number, as a sweep must, in a node-based hash map over the parts' own
// numbers (argument 0), in a PartNumberTable (argument 1) or by the parts list's own binary
// search, as listing composition looks up each part element (argument 2). BM_SweepAllParts runs the
// catalogue's usage sweep (SweepUsage) over every part; its counter "times_element_scan" is
// its time over the plain element scan's, which must stay a small multiple (the per-hit
// work), not grow with parts x text, and "differing_parts" counts the parts, of every
// thousandth one, whose rows differ from what FindUsage gives for the part alone (a fast
// sweep must also be right).
#include "bench/common/loaded_synthetic_catalog.h"
#include "bench/common/seconds_of.h"
#include "bench/common/walked_texts.h"
#include "catalogue/catalog.h"
#include "catalogue/vehicle_index.h"
#include "lookup/htarq_lookup.h"
#include "lookup/part_elements.h"
#include "lookup/part_number_table.h"
#include "lookup/usage_sweep.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarq {
namespace {

std::int64_t ScanPartElements(Catalog& catalog) {
    std::int64_t elements = 0;
    bench::ForEachWalkedText(catalog, [&](int, int, int, int, const std::string& text) {
        ForEachPartElement(text, [&](std::string_view, std::size_t) { ++elements; });
    });
    return elements;
}

// How PartFinder finds the part of a number.
enum class PartSearch { kNodeMap, kFlatTable, kPartsList };

// The part of a part number, found the three ways the benchmarks compare.
class PartFinder {
public:
    PartFinder(const Catalog& catalog, PartSearch search)
        : search_(search), parts_(catalog.partsList()) {
        std::vector<std::string_view> numbers;
        for (const Part& part : catalog.partsList()) {
            map_.emplace(part.MG, numbers.size());
            numbers.push_back(part.MG);
        }
        table_ = PartNumberTable(numbers);
        size_ = numbers.size();
    }

    std::size_t size() const { return size_; }

    // The index of the part in parts-list order, npos when there is none.
    std::size_t Find(std::string_view number) const {
        switch (search_) {
        case PartSearch::kFlatTable: {
            const std::span<const std::uint32_t> found = table_.Find(number);
            return found.empty() ? std::string_view::npos : found.front();
        }
        case PartSearch::kPartsList: {
            const auto found = parts_.FindNumber(number);
            return found == parts_.end() ? std::string_view::npos
                                         : static_cast<std::size_t>(found - parts_.begin());
        }
        case PartSearch::kNodeMap:
            break;
        }
        const auto found = map_.find(number);
        return found == map_.end() ? std::string_view::npos : found->second;
    }

private:
    PartSearch search_;
    const PartsList& parts_;
    std::size_t size_ = 0;
    std::unordered_map<std::string_view, std::size_t> map_;
    PartNumberTable table_;
};

// How many of every thousandth part of `usage` have other rows than FindUsage gives them.
std::size_t PartsDifferingFromFindUsage(Catalog& catalog, const std::vector<PartUsage>& usage) {
    HTARQlookup session(catalog);
    std::size_t differing = 0;
    for (std::size_t index = 0; index < usage.size(); index += 1000) {
        if (!session.FindUsage(*usage[index].part) || session.listings() != usage[index].rows)
            ++differing;
    }
    return differing;
}

void BM_PartElementScan(benchmark::State& state) {
    bench::LoadedSyntheticCatalog& synthetic = bench::FullSizeSyntheticCatalog();
    if (!synthetic.loaded) {
        state.SkipWithError(synthetic.diagnostics.str().c_str());
        return;
    }
    std::int64_t elements = 0;
    for (auto _ : state) {
        elements = ScanPartElements(synthetic.catalog);
        benchmark::DoNotOptimize(elements);
    }
    state.counters["part_elements"] = static_cast<double>(elements);
    state.SetBytesProcessed(state.iterations() * bench::WalkedTextBytes(synthetic.catalog));
}
BENCHMARK(BM_PartElementScan)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PartElementDispatch(benchmark::State& state) {
    bench::LoadedSyntheticCatalog& synthetic = bench::FullSizeSyntheticCatalog();
    if (!synthetic.loaded) {
        state.SkipWithError(synthetic.diagnostics.str().c_str());
        return;
    }
    const PartFinder parts(synthetic.catalog, static_cast<PartSearch>(state.range(0)));
    std::size_t found = 0;
    for (auto _ : state) {
        found = 0;
        bench::ForEachWalkedText(
            synthetic.catalog, [&](int, int, int, int, const std::string& text) {
                ForEachPartElement(text, [&](std::string_view number, std::size_t) {
                    found += parts.Find(number) != std::string_view::npos ? 1 : 0;
                });
            });
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
    state.SetBytesProcessed(state.iterations() * bench::WalkedTextBytes(synthetic.catalog));
}
BENCHMARK(BM_PartElementDispatch)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_SweepAllParts(benchmark::State& state) {
    bench::LoadedSyntheticCatalog& synthetic = bench::FullSizeSyntheticCatalog();
    if (!synthetic.loaded) {
        state.SkipWithError(synthetic.diagnostics.str().c_str());
        return;
    }
    Catalog& catalog = synthetic.catalog;
    const auto scan = [&] { benchmark::DoNotOptimize(ScanPartElements(catalog)); };
    const double plainScan = std::min(bench::SecondsOf(scan), bench::SecondsOf(scan));
    std::vector<PartUsage> usage;
    double swept = 0;
    for (auto _ : state)
        swept += bench::SecondsOf([&] { usage = SweepUsage(catalog); });
    std::size_t rowCount = 0;
    for (const PartUsage& part : usage)
        rowCount += part.rows.size();
    state.counters["parts"] = static_cast<double>(usage.size());
    state.counters["rows"] = static_cast<double>(rowCount);
    state.counters["differing_parts"] =
        static_cast<double>(PartsDifferingFromFindUsage(catalog, usage));
    state.counters["failed"] = static_cast<double>(FailedSearches(usage));
    state.counters["times_element_scan"] =
        swept / static_cast<double>(state.iterations()) / plainScan;
    state.SetBytesProcessed(state.iterations() * bench::WalkedTextBytes(catalog));
}
BENCHMARK(BM_SweepAllParts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace tarq

BENCHMARK_MAIN();
