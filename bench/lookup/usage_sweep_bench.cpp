// The usage search of every part from one pass over the listing texts, over a full-size
// synthetic catalogue, beside its floors.
//
// BM_PartElementScan reads every listing text of the three usage walks through the cache and
// visits its part elements: the floor of any sweep. BM_PartElementDispatch also finds the
// collector of each element's part number, as a sweep must. BM_SweepAllParts drives one
// UsageCollector per part with every hit, the collectors of a model sharing its UsageModel; its
// counter "times_element_scan" is its time over the plain element scan's, which must stay a
// small multiple (the per-hit work), not grow with parts x text.
#include "bench/common/synthetic_catalog.h"
#include "catalogue/catalog.h"
#include "catalogue/catalog_builder.h"
#include "catalogue/text_char_source.h"
#include "catalogue/vehicle_index.h"
#include "lookup/part_elements.h"
#include "lookup/usage_collector.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarq {
namespace {

struct LoadedSynthetic {
    LoadedSynthetic()
        : bytes(BuildCatalogFile(bench::MakeSyntheticCatalog())), source(bytes),
          catalog(&source, &diagnostics) {
        loaded = catalog.Load();
    }

    std::string bytes;
    TextCharSource source;
    std::ostringstream diagnostics;
    Catalog catalog;
    bool loaded = false;
};

LoadedSynthetic& Synthetic() {
    static LoadedSynthetic synthetic;
    return synthetic;
}

// Calls visit(productGroup, group, make, model, text) for every listing text of the usage
// walks of the three product groups, read through the cache.
template <typename Visit> void ForEachWalkedText(Catalog& catalog, Visit&& visit) {
    for (int productGroup = 0; productGroup < 3; ++productGroup) {
        ForEachUsageModel(catalog, productGroup, [&](int group, int make, int model) {
            const int slot = ListingSlot(model, productGroup);
            if (const std::string* text = catalog.GetSectionText(slot)) {
                visit(productGroup, group, make, model, *text);
                catalog.ReleaseSectionText(slot);
            }
            return true;
        });
    }
}

std::int64_t WalkedBytes(Catalog& catalog) {
    std::int64_t bytes = 0;
    ForEachWalkedText(catalog,
                      [&](int, int, int, int, const std::string& text) { bytes += text.size(); });
    return bytes;
}

std::int64_t ScanPartElements(Catalog& catalog) {
    std::int64_t elements = 0;
    ForEachWalkedText(catalog, [&](int, int, int, int, const std::string& text) {
        ForEachPartElement(text, [&](std::string_view, std::size_t) { ++elements; });
    });
    return elements;
}

template <typename Work> double SecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The index of every part by its number.
std::unordered_map<std::string_view, std::size_t> PartsByNumber(const Catalog& catalog) {
    std::unordered_map<std::string_view, std::size_t> parts;
    std::size_t index = 0;
    for (const Part& part : catalog.partsList())
        parts.emplace(part.MG, index++);
    return parts;
}

// Every part's usage rows from one pass over the texts; the number of parts whose search
// failed.
std::size_t SweepAllParts(Catalog& catalog,
                          const std::unordered_map<std::string_view, std::size_t>& byNumber,
                          std::vector<UsageRows>& rows) {
    std::ostringstream messages;
    std::vector<UsageCollector> collectors;
    std::vector<int> productGroups;
    rows.assign(byNumber.size(), UsageRows());
    for (const Part& part : catalog.partsList()) {
        const int productGroup = UsageProductGroup(part);
        collectors.emplace_back(rows[collectors.size()], messages, ProductGroupFlag(productGroup),
                                UsageNeedle(part).size());
        productGroups.push_back(productGroup);
    }
    std::vector<std::size_t> touched;
    ForEachWalkedText(
        catalog, [&](int productGroup, int group, int make, int model, const std::string& text) {
            const UsageModel described = DescribeUsageModel(catalog, group, make, model, text);
            touched.clear();
            ForEachPartElement(text, [&](std::string_view number, std::size_t hit) {
                const auto found = byNumber.find(number);
                if (found == byNumber.end() || productGroups[found->second] != productGroup)
                    return;
                collectors[found->second].AddHit(described, hit);
                touched.push_back(found->second);
            });
            for (std::size_t collector : touched)
                collectors[collector].EndModel();
        });
    return static_cast<std::size_t>(
        std::count_if(collectors.begin(), collectors.end(),
                      [](const UsageCollector& collector) { return collector.failed(); }));
}

void BM_PartElementScan(benchmark::State& state) {
    LoadedSynthetic& synthetic = Synthetic();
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
    state.SetBytesProcessed(state.iterations() * WalkedBytes(synthetic.catalog));
}
BENCHMARK(BM_PartElementScan)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PartElementDispatch(benchmark::State& state) {
    LoadedSynthetic& synthetic = Synthetic();
    if (!synthetic.loaded) {
        state.SkipWithError(synthetic.diagnostics.str().c_str());
        return;
    }
    const auto byNumber = PartsByNumber(synthetic.catalog);
    std::size_t found = 0;
    for (auto _ : state) {
        found = 0;
        ForEachWalkedText(synthetic.catalog, [&](int, int, int, int, const std::string& text) {
            ForEachPartElement(text, [&](std::string_view number, std::size_t) {
                found += byNumber.contains(number) ? 1 : 0;
            });
        });
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
    state.SetBytesProcessed(state.iterations() * WalkedBytes(synthetic.catalog));
}
BENCHMARK(BM_PartElementDispatch)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SweepAllParts(benchmark::State& state) {
    LoadedSynthetic& synthetic = Synthetic();
    if (!synthetic.loaded) {
        state.SkipWithError(synthetic.diagnostics.str().c_str());
        return;
    }
    Catalog& catalog = synthetic.catalog;
    const auto byNumber = PartsByNumber(catalog);
    const auto scan = [&] { benchmark::DoNotOptimize(ScanPartElements(catalog)); };
    const double plainScan = std::min(SecondsOf(scan), SecondsOf(scan));
    std::vector<UsageRows> rows;
    double swept = 0;
    std::size_t failed = 0;
    for (auto _ : state)
        swept += SecondsOf([&] { failed = SweepAllParts(catalog, byNumber, rows); });
    std::size_t rowCount = 0;
    for (const UsageRows& partRows : rows)
        rowCount += partRows.size();
    state.counters["parts"] = static_cast<double>(rows.size());
    state.counters["rows"] = static_cast<double>(rowCount);
    state.counters["failed"] = static_cast<double>(failed);
    state.counters["times_element_scan"] =
        swept / static_cast<double>(state.iterations()) / plainScan;
    state.SetBytesProcessed(state.iterations() * WalkedBytes(catalog));
}
BENCHMARK(BM_SweepAllParts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace tarq

BENCHMARK_MAIN();
