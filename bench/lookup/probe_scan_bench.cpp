// The numerical listing's "PROBE SCAN" sweep over a full-size synthetic catalogue beside the
// usage half of tarq check.
//
// BM_ProbeScanOverCheckUsage runs the sweep the document runs for the code word from the start
// of the parts list (every part with a bar code searched in one pass, up to the first failure,
// then the usage search of the part it ended on to fill the usage session) against SweepUsage
// over every part with a bar code, which is what tarq check runs for its usage half. Its
// counter "times_check_usage" is that ratio, which must stay near 1: the code word must cost
// one pass over the listing texts, not one search per part. "ended_on" is the position in the
// parts list of the part the sweep ended on.
#include "app/probe_scan.h"
#include "bench/common/loaded_synthetic_catalog.h"
#include "bench/common/seconds_of.h"
#include "lookup/htarq_lookup.h"
#include "lookup/usage_sweep.h"

#include <benchmark/benchmark.h>
#include <iterator>

namespace tarq {
namespace {

void BM_ProbeScanOverCheckUsage(benchmark::State& state) {
    bench::LoadedSyntheticCatalog& synthetic = bench::FullSizeSyntheticCatalog();
    if (!synthetic.loaded) {
        state.SkipWithError(synthetic.diagnostics.str().c_str());
        return;
    }
    Catalog& catalog = synthetic.catalog;
    HTARQlookup usageSession(catalog);
    ProbeScanOutcome outcome;
    // Each round times the two one after the other, so a change in the machine's load
    // between rounds weighs on both alike.
    double checkUsage = 0;
    double scanned = 0;
    for (auto _ : state) {
        checkUsage += bench::SecondsOf([&] { benchmark::DoNotOptimize(SweepUsage(catalog)); });
        scanned += bench::SecondsOf([&] { outcome = ProbeScan(catalog, nullptr, usageSession); });
    }
    if (outcome.part != nullptr) {
        const PartsList& parts = catalog.partsList();
        state.counters["ended_on"] =
            static_cast<double>(std::distance(parts.begin(), parts.Find(*outcome.part)));
    }
    state.counters["found"] = outcome.found ? 1 : 0;
    state.counters["times_check_usage"] = scanned / checkUsage;
}
BENCHMARK(BM_ProbeScanOverCheckUsage)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace tarq

BENCHMARK_MAIN();
