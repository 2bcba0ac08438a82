// tarq export over a full-size synthetic catalogue beside the usage half of tarq check.
//
// BM_ExportOverCheckUsage runs what tarq export does once the catalogue is loaded (the usage
// sweep, the rows formatted in one format: argument 0 csv, 1 json, 2 jsonl, and the file
// written through the safe writer into the temporary folder, flushed to disk) and times it
// against the usage sweep alone, which is what tarq check runs for its usage half. The second
// argument is the threads the rows are formatted on: 0 for as many as tarq export takes (one
// per core, at most 8), 1 for one. Its counter
// "times_check_usage" is that ratio, which must stay near 1: the formatting and writing must
// not dominate. The other counters tell the formatting's share from the disk's:
// "times_check_usage_unwritten" is the same export with the formatted pieces dropped instead
// of written, "times_check_usage_unflushed" the written export without the time of its commit
// (the flush to disk and the rename), and "disk_times_check_usage" what writing and committing
// add to the export with the pieces dropped (the writes run beside the formatting, so only
// what they do not hide is counted), each over the same sweep.
#include "bench/common/loaded_synthetic_catalog.h"
#include "bench/common/seconds_of.h"
#include "cli/safe_output.h"
#include "cli/usage_export.h"
#include "lookup/usage_sweep.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace tarq {
namespace {

constexpr cli::ExportFormat kFormats[] = {cli::ExportFormat::kCsv, cli::ExportFormat::kJson,
                                          cli::ExportFormat::kJsonl};

// The export after loading: false with `error` when it cannot be written. An empty `path`
// drops the output and counts its `bytes`; `committing` gets the seconds of the commit.
bool Export(Catalog& catalog, cli::ExportFormat format, unsigned threads, const std::string& path,
            std::size_t& bytes, double& committing, std::string& error) {
    const std::vector<PartUsage> usage = SweepUsage(catalog);
    if (cli::FirstFailedSearch(usage) != nullptr) {
        error = "a usage search failed";
        return false;
    }
    if (path.empty()) {
        bytes = 0;
        return cli::ExportUsage(
            catalog, usage, format,
            [&](std::vector<char>&, std::size_t size) {
                bytes += size;
                return true;
            },
            cli::kExportPieceBytes, threads);
    }
    cli::OutputFile output;
    if (!output.Open(path, error) || !cli::WriteUsageExport(catalog, usage, format, output, error,
                                                            cli::kExportPieceBytes, threads))
        return false;
    bool committed = false;
    committing += bench::SecondsOf([&] { committed = output.Commit(error); });
    return committed;
}

void BM_ExportOverCheckUsage(benchmark::State& state) {
    bench::LoadedSyntheticCatalog& synthetic = bench::FullSizeSyntheticCatalog();
    if (!synthetic.loaded) {
        state.SkipWithError(synthetic.diagnostics.str().c_str());
        return;
    }
    Catalog& catalog = synthetic.catalog;
    const cli::ExportFormat format = kFormats[state.range(0)];
    const unsigned threads =
        state.range(1) == 0 ? cli::DefaultExportThreads() : static_cast<unsigned>(state.range(1));
    const std::string path =
        (std::filesystem::temp_directory_path() / ("tarq_export_bench_" + std::to_string(getpid())))
            .string();

    // Each round times the three one after the other, so a change in the machine's load
    // between rounds weighs on all of them alike.
    double checkUsage = 0;
    double unwritten = 0;
    double exported = 0;
    double committing = 0;
    std::size_t bytes = 0;
    std::string error;
    for (auto _ : state) {
        checkUsage += bench::SecondsOf([&] { benchmark::DoNotOptimize(SweepUsage(catalog)); });
        unwritten += bench::SecondsOf([&] {
            if (!Export(catalog, format, threads, "", bytes, committing, error))
                state.SkipWithError(error.c_str());
        });
        exported += bench::SecondsOf([&] {
            if (!Export(catalog, format, threads, path, bytes, committing, error))
                state.SkipWithError(error.c_str());
        });
    }
    std::filesystem::remove(path);
    state.counters["output_bytes"] = static_cast<double>(bytes);
    state.counters["threads"] = threads;
    state.counters["times_check_usage"] = exported / checkUsage;
    state.counters["times_check_usage_unwritten"] = unwritten / checkUsage;
    state.counters["times_check_usage_unflushed"] = (exported - committing) / checkUsage;
    state.counters["disk_times_check_usage"] = (exported - unwritten) / checkUsage;
}
BENCHMARK(BM_ExportOverCheckUsage)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
} // namespace tarq

BENCHMARK_MAIN();
