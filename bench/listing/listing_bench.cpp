// Listing composition and the sweeps of `tarq check` over synthetic catalogues.
//
// BM_ComposeAndMeasureLargeListing: the title, composition and measurement of the longest
// listing element the generator writes, chosen through the lookup as `tarq show` chooses it.
// BM_CheckSweep composes every listing of a full-size catalogue and searches the uses of every part
// with a bar code; BM_ListingSweep and BM_UsageSweep are its two halves, and BM_PlainScan reads the
// same listing texts through the cache and counts their part elements with a block search, the
// floor the usage sweep is measured against: it must stay a small multiple of the plain scan, not
// parts × text. The sweeps report that multiple as the counter "times_plain_scan" (a plain scan
// timed once before the sweep). BM_CheckSweepThreads gives the speed-up of the threads of
// `tarq check --jobs`.
#include "bench/common/loaded_synthetic_catalog.h"
#include "bench/common/seconds_of.h"
#include "bench/common/synthetic_catalog.h"
#include "bench/common/walked_texts.h"
#include "catalogue/catalog.h"
#include "catalogue/catalog_readers.h"
#include "catalogue/text_char_source.h"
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
#include <cstring>
#include <ctime>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <thread>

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
    static LoadedCatalog loaded{bench::FullBenchmarkSize()};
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

// The file bytes of every listing text the usage walks visit, taken straight from the
// catalogue file (no cache), each passed to visit(bytes).
template <typename Visit> void ForEachWalkedTextInFile(LoadedCatalog& loaded, Visit&& visit) {
    const Catalog& catalog = loaded.catalog;
    for (int productGroup = 0; productGroup < 3; ++productGroup) {
        ForEachUsageModel(catalog, productGroup, [&](int, int, int model) {
            const int slot = ListingSlot(model, productGroup);
            const auto start = static_cast<std::size_t>(catalog.vindex()[slot - 1]);
            const auto end = static_cast<std::size_t>(catalog.vindex()[slot]);
            visit(std::string_view(loaded.bytes).substr(start, end - start));
            return true;
        });
    }
}

// One memmem pass over every listing text, for a needle no text holds.
void MemmemPass(LoadedCatalog& loaded) {
    static constexpr std::string_view kNeedle = "<never-in-a-listing/>";
    ForEachWalkedTextInFile(loaded, [](std::string_view text) {
        benchmark::DoNotOptimize(memmem(text.data(), text.size(), kNeedle.data(), kNeedle.size()));
    });
}

// Every listing text parsed into a pugixml tree (a text holds several listing elements, so it
// is parsed as a fragment); false when one does not parse.
bool PugixmlParse(LoadedCatalog& loaded) {
    bool parsed = true;
    ForEachWalkedTextInFile(loaded, [&](std::string_view text) {
        pugi::xml_document document;
        parsed = document.load_buffer(text.data(), text.size(),
                                      pugi::parse_default | pugi::parse_fragment) &&
                 parsed;
    });
    return parsed;
}

// The whole check sweep, each half timed beside its reference in the same iteration:
// "usage_vs_memmem" is the usage sweep over one memmem pass over the listing texts,
// "compose_vs_pugixml" the listing sweep over a pugixml parse of the same texts, and
// "check_vs_memmem" both halves over the memmem pass.
void BM_CheckSweep(benchmark::State& state) {
    LoadedCatalog& full = FullSize();
    if (!full.loaded) {
        state.SkipWithError(full.error.c_str());
        return;
    }
    const ListingTemplates templates;
    const double plainScan = PlainScanSeconds(full.catalog);
    double composeSeconds = 0;
    double usageSeconds = 0;
    double memmemSeconds = 0;
    double pugixmlSeconds = 0;
    std::size_t failures = 0;
    for (auto _ : state) {
        ListingSweepResult listings;
        std::vector<PartUsage> usage;
        composeSeconds +=
            bench::SecondsOf([&] { listings = SweepListings(full.catalog, templates); });
        usageSeconds += bench::SecondsOf([&] { usage = SweepUsage(full.catalog); });
        memmemSeconds += bench::SecondsOf([&] { MemmemPass(full); });
        bool parsed = false;
        pugixmlSeconds += bench::SecondsOf([&] { parsed = PugixmlParse(full); });
        if (!parsed) {
            state.SkipWithError("pugixml did not parse a listing text");
            return;
        }
        failures = listings.failures.size() + FailedSearches(usage);
        state.counters["listings"] = listings.listings;
        state.counters["parts"] = static_cast<double>(usage.size());
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["failures"] = static_cast<double>(failures);
    state.counters["times_plain_scan"] = (composeSeconds + usageSeconds) / iterations / plainScan;
    state.counters["usage_vs_memmem"] = usageSeconds / memmemSeconds;
    state.counters["compose_vs_pugixml"] = composeSeconds / pugixmlSeconds;
    state.counters["check_vs_memmem"] = (composeSeconds + usageSeconds) / memmemSeconds;
    state.SetBytesProcessed(state.iterations() * bench::WalkedTextBytes(full.catalog));
}
BENCHMARK(BM_CheckSweep)->Unit(benchmark::kMillisecond)->Iterations(1);

// Process CPU seconds that `work()` took, every thread's together.
template <typename Work> double CpuSecondsOf(Work&& work) {
    const std::clock_t start = std::clock();
    work();
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// The check sweep (both halves) on one thread and on `jobs` threads, each with a reader of its
// own, in turn in each iteration: "speedup" is the one-thread time over the threads' time, and
// "speedup_vs_target" that over 0.75 × min(cores, jobs), so 1 or more meets the target.
// "cpu_growth" is the CPU time of the threads' run over the one-thread run's (what sharing the
// work out adds to it, including a machine that slows as more of its cores are busy), and
// "waiting" the share of the threads' time they did not run: 1 - CPU time / (jobs × wall
// time), the serial parts, the waits for each other and the time other programs took.
void BM_CheckSweepThreads(benchmark::State& state) {
    LoadedCatalog& full = FullSize();
    if (!full.loaded) {
        state.SkipWithError(full.error.c_str());
        return;
    }
    const auto jobs = static_cast<int>(state.range(0));
    const ListingTemplates templates;
    CatalogReaders readers(full.catalog, jobs,
                           [&full] { return std::make_unique<TextCharSource>(full.bytes); });
    double oneThreadSeconds = 0;
    double oneThreadCpu = 0;
    double threadsSeconds = 0;
    double threadsCpu = 0;
    for (auto _ : state) {
        oneThreadSeconds += bench::SecondsOf([&] {
            oneThreadCpu += CpuSecondsOf([&] {
                benchmark::DoNotOptimize(SweepListings(full.catalog, templates).listings);
                benchmark::DoNotOptimize(SweepUsage(full.catalog, UsageSweepRows::kDrop).size());
            });
        });
        threadsSeconds += bench::SecondsOf([&] {
            threadsCpu += CpuSecondsOf([&] {
                benchmark::DoNotOptimize(
                    SweepCheck(readers, templates, UsageSweepRows::kDrop).usage.size());
            });
        });
    }
    const double cores = std::max(1U, std::thread::hardware_concurrency());
    const double speedup = oneThreadSeconds / threadsSeconds;
    state.counters["speedup"] = speedup;
    state.counters["speedup_vs_target"] = speedup / (0.75 * std::min<double>(cores, jobs));
    state.counters["cpu_growth"] = threadsCpu / oneThreadCpu;
    state.counters["waiting"] = 1 - threadsCpu / (jobs * threadsSeconds);
}
BENCHMARK(BM_CheckSweepThreads)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The check sweep at 10k to 300k parts (models and listing text grown in step), cost per part
// beside the memmem pass's per part on the same texts: a cost per part that climbs with the
// size shows a super-linear step.
void BM_CheckGrowth(benchmark::State& state) {
    const double parts = static_cast<double>(state.range(0));
    LoadedCatalog loaded{bench::SyntheticCatalogSize::Scaled(parts / 100'000)};
    if (!loaded.loaded) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    const ListingTemplates templates;
    double checkSeconds = 0;
    double memmemSeconds = 0;
    for (auto _ : state) {
        checkSeconds += bench::SecondsOf([&] {
            benchmark::DoNotOptimize(SweepListings(loaded.catalog, templates).listings);
            benchmark::DoNotOptimize(SweepUsage(loaded.catalog).size());
        });
        memmemSeconds += bench::SecondsOf([&] { MemmemPass(loaded); });
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["check_ns/part"] = checkSeconds * 1e9 / iterations / parts;
    state.counters["memmem_ns/part"] = memmemSeconds * 1e9 / iterations / parts;
}
BENCHMARK(BM_CheckGrowth)
    ->Arg(10'000)
    ->Arg(30'000)
    ->Arg(100'000)
    ->Arg(300'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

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
