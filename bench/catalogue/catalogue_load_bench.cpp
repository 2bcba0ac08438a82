// Loading a synthetic catalogue (the index, the header, the parts list and the footnotes),
// timed side by side with reference readers of the same header text in the same process:
// pugixml building its tree, expat with empty handlers and a memmem scan. Each benchmark
// reports `ratio`, the load's time divided by the reference's, and both speeds in MB/s of the
// header text; the machine is shared, so only the ratios are worth comparing between runs.
// The growth benchmark loads 10k to 300k parts and reports the cost per part.
#include "bench/catalogue/catalogue_bytes.h"
#include "bench/catalogue/reference_parsers.h"
#include "bench/common/seconds_of.h"
#include "catalogue/catalog.h"
#include "catalogue/stream_char_source.h"
#include "catalogue/text_char_source.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace tarq::bench {
namespace {

// Loads the whole catalogue from `source`; the number of parts read, or 0 after a fault.
std::size_t LoadFrom(CharSource& source, std::string& diagnostics) {
    std::ostringstream stream;
    Catalog catalog(&source, &stream);
    const bool loaded = catalog.Load();
    diagnostics = stream.str();
    return loaded ? catalog.partsList().size() : 0;
}

std::size_t LoadFromMemory(const std::string& file, std::string& diagnostics) {
    TextCharSource source(file);
    return LoadFrom(source, diagnostics);
}

std::size_t LoadFromStream(const std::string& file, std::string& diagnostics) {
    std::istringstream stream(file);
    StreamCharSource source(stream);
    return LoadFrom(source, diagnostics);
}

using Loader = std::size_t (*)(const std::string&, std::string&);
using Reference = bool (*)(std::string_view);

bool PugixmlParse(std::string_view text) {
    return ParseWithPugixml(text);
}

// Whether pugixml's tree holds every part of `bytes`, so that the reference read it all.
bool PugixmlReadsAllParts(const CatalogueBytes& bytes) {
    std::size_t parts = 0;
    return ParseWithPugixml(bytes.header, &parts) && parts == bytes.parts;
}

// Times `load` and `reference` in turn, once each per iteration, and reports their ratio.
// Returns the seconds of one load and of one reference read, on average.
std::pair<double, double> LoadBeside(benchmark::State& state, const CatalogueBytes& bytes,
                                     Loader load, Reference reference) {
    if (!PugixmlReadsAllParts(bytes)) {
        state.SkipWithError("the pugixml tree does not hold every part");
        return {};
    }
    double loadSeconds = 0;
    double referenceSeconds = 0;
    std::string diagnostics;
    for (auto _ : state) {
        std::size_t parts = 0;
        loadSeconds += SecondsOf([&] { parts = load(bytes.file, diagnostics); });
        bool referenceRead = false;
        referenceSeconds += SecondsOf([&] { referenceRead = reference(bytes.header); });
        if (parts != bytes.parts) {
            state.SkipWithError(("load failed: " + diagnostics).c_str());
            return {};
        }
        if (!referenceRead) {
            state.SkipWithError("the reference could not read the header text");
            return {};
        }
    }
    const double iterations = static_cast<double>(state.iterations());
    const double megabytes = static_cast<double>(bytes.header.size()) * iterations / 1e6;
    state.counters["ratio"] = loadSeconds / referenceSeconds;
    state.counters["load_MB/s"] = megabytes / loadSeconds;
    state.counters["reference_MB/s"] = megabytes / referenceSeconds;
    return {loadSeconds / iterations, referenceSeconds / iterations};
}

void LoadVsPugixml(benchmark::State& state) {
    LoadBeside(state, FullSizeCatalogueBytes(), LoadFromMemory, PugixmlParse);
}
BENCHMARK(LoadVsPugixml)->Unit(benchmark::kMillisecond);

void LoadFromStreamVsPugixml(benchmark::State& state) {
    LoadBeside(state, FullSizeCatalogueBytes(), LoadFromStream, PugixmlParse);
}
BENCHMARK(LoadFromStreamVsPugixml)->Unit(benchmark::kMillisecond);

void LoadVsExpat(benchmark::State& state) {
    LoadBeside(state, FullSizeCatalogueBytes(), LoadFromMemory, ParseWithExpat);
}
BENCHMARK(LoadVsExpat)->Unit(benchmark::kMillisecond);

void LoadVsMemmem(benchmark::State& state) {
    LoadBeside(state, FullSizeCatalogueBytes(), LoadFromMemory, ScanWithMemmem);
}
BENCHMARK(LoadVsMemmem)->Unit(benchmark::kMillisecond);

// The catalogue of each growth size, built once per run.
const CatalogueBytes& GrowthCatalogueBytes(std::size_t parts) {
    static std::map<std::size_t, std::unique_ptr<CatalogueBytes>> catalogues;
    auto& bytes = catalogues[parts];
    if (!bytes)
        bytes = std::make_unique<CatalogueBytes>(LoadGrowthSize(parts));
    return *bytes;
}

// Load time per part at 10k to 300k parts, beside pugixml's per part on the same text: a
// cost per part that climbs with the size shows a super-linear step.
void LoadGrowth(benchmark::State& state) {
    const CatalogueBytes& bytes = GrowthCatalogueBytes(static_cast<std::size_t>(state.range(0)));
    const auto [loadSeconds, referenceSeconds] =
        LoadBeside(state, bytes, LoadFromMemory, PugixmlParse);
    const double parts = static_cast<double>(bytes.parts);
    state.counters["load_ns/part"] = loadSeconds * 1e9 / parts;
    state.counters["reference_ns/part"] = referenceSeconds * 1e9 / parts;
}
BENCHMARK(LoadGrowth)
    ->Arg(10'000)
    ->Arg(30'000)
    ->Arg(100'000)
    ->Arg(300'000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarq::bench

BENCHMARK_MAIN();
