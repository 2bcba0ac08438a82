// tarq check: loads a catalogue file, or packs a source directory in memory after its lint,
// and reports what it holds, or why it does not load; then composes every listing and runs the
// usage search for every part with a bar code, one line per failure and a summary last.
#include "catalogue/catalog.h"
#include "catalogue/catalog_readers.h"
#include "catalogue/vehicle_tree_walk.h"
#include "cli/catalog_file.h"
#include "cli/check_source.h"
#include "cli/command.h"
#include "cli/listing_fonts.h"
#include "listing/listing_sweep.h"
#include "lookup/usage_sweep.h"
#include "platform/windows1252.h"

#include <algorithm>
#include <cstdint>
#include <future>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace tarq::cli {
namespace {

// One thread per core the machine reports.
int DefaultJobs() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

struct CheckOptions {
    std::string catalogPath;
    std::string format = "text";
    // Threads that compose the listings and search the parts side by side.
    int jobs = DefaultJobs();
};

// The nodes of the vehicle tree, level by level.
struct VehicleCounts {
    std::int64_t groups = 0;
    std::int64_t makes = 0;
    std::int64_t models = 0;

    TreeStep Group(int) {
        ++groups;
        return TreeStep::kEnter;
    }
    TreeStep Make(int, int) {
        ++makes;
        return TreeStep::kEnter;
    }
    TreeStep Model(int, int, int) {
        ++models;
        return TreeStep::kSkip;
    }
};

// Whether the listing fonts loaded, and why not.
struct ListingFontsLoad {
    bool loaded = false;
    std::string reason;
};

// "checked N listings: F failed; searched P parts: Q failed"
std::string CheckSummary(const ListingSweepResult& listings, const std::vector<PartUsage>& usage) {
    return "checked " + std::to_string(listings.listings) +
           " listings: " + std::to_string(listings.failures.size()) + " failed; searched " +
           std::to_string(usage.size()) + " parts: " + std::to_string(FailedSearches(usage)) +
           " failed";
}

// What the catalogue holds, in text "loaded N groups, N makes, N models, N parts, N
// footnotes".
std::string LoadedLine(const VehicleCounts& counts, const Catalog& catalog) {
    return "loaded " + std::to_string(counts.groups) + " groups, " + std::to_string(counts.makes) +
           " makes, " + std::to_string(counts.models) + " models, " +
           std::to_string(catalog.partsList().size()) + " parts, " +
           std::to_string(catalog.footnoteTable().size()) + " footnotes";
}

// The whole report as one JSON object (see docs/tarq-json.md).
nlohmann::ordered_json CheckJson(const VehicleCounts& counts, const Catalog& catalog,
                                 const ListingSweepResult& listings,
                                 const std::vector<PartUsage>& usage) {
    nlohmann::ordered_json listingFailures = nlohmann::ordered_json::array();
    for (const std::string& failure : listings.failures)
        listingFailures.push_back(Windows1252ToUtf8(failure));
    nlohmann::ordered_json partFailures = nlohmann::ordered_json::array();
    for (const PartUsage& part : usage) {
        if (!part.found)
            partFailures.push_back({{"part", Windows1252ToUtf8(part.part->MG)},
                                    {"diagnostic", Windows1252ToUtf8(part.diagnostic)}});
    }
    const bool clean = listings.failures.empty() && FailedSearches(usage) == 0;
    return {
        {"loaded",
         {{"groups", counts.groups},
          {"makes", counts.makes},
          {"models", counts.models},
          {"parts", catalog.partsList().size()},
          {"footnotes", catalog.footnoteTable().size()}}},
        {"listings", {{"checked", listings.listings}, {"failures", listingFailures}}},
        {"parts", {{"searched", usage.size()}, {"failures", partFailures}}},
        {"clean", clean},
    };
}

// Loads the catalogue (see LoadCheckInput), then composes every listing and searches the uses
// of every part with a bar code. Exit status 0 only when nothing failed and a catalogue file
// drew no warning. In text the "loaded" line comes before the listings are composed, so that
// it shows even when the fonts are missing.
int RunCheck(const CheckOptions& options) {
    // With threads to spare, the fonts load while the catalogue does: neither reads anything
    // the other sets up. On one thread they load where they are needed.
    std::future<ListingFontsLoad> fonts =
        std::async(options.jobs > 1 ? std::launch::async : std::launch::deferred, [] {
            ListingFontsLoad load;
            load.loaded = LoadListingFonts(load.reason);
            return load;
        });
    CatalogFile file;
    const CheckInput input = LoadCheckInput(file, options.catalogPath, std::cerr);
    if (input == CheckInput::kRefused)
        return kRejectedInput;
    Catalog& catalog = file.catalog();
    VehicleCounts counts;
    WalkVehicleTree(catalog, counts);
    const bool json = options.format == "json";
    if (!json)
        std::cout << LoadedLine(counts, catalog) << '\n';

    const ListingFontsLoad fontsLoad = fonts.get();
    if (!fontsLoad.loaded) {
        std::cerr << "tarq check: " << fontsLoad.reason << '\n';
        return kRejectedInput;
    }
    file.ClearDiagnostics();
    const ListingTemplates templates;
    CatalogReaders readers(catalog, options.jobs, file.SourceOpener());
    const CheckSweepResult swept = SweepCheck(readers, templates, UsageSweepRows::kDrop);
    const ListingSweepResult& listings = swept.listings;
    const std::vector<PartUsage>& usage = swept.usage;
    const bool clean = listings.failures.empty() && FailedSearches(usage) == 0;
    if (json) {
        std::cout << CheckJson(counts, catalog, listings, usage).dump(2) << '\n';
    } else {
        for (const std::string& failure : listings.failures)
            std::cout << Windows1252ToUtf8(failure) << '\n';
        for (const PartUsage& part : usage) {
            if (!part.found)
                std::cout << Windows1252ToUtf8(UsageFailureLine(part)) << '\n';
        }
        std::cout << CheckSummary(listings, usage) << '\n';
    }
    return clean && input != CheckInput::kLoadedWithWarnings ? kSuccess : kRejectedInput;
}

Command Install(CLI::App& tarq) {
    auto options = std::make_shared<CheckOptions>();
    CLI::App* check = tarq.add_subcommand(
        "check", "Load a catalogue file, or pack a source directory in memory, and report its "
                 "contents, then compose every listing and search every part's uses.");
    check
        ->add_option("CATALOG", options->catalogPath,
                     "the catalogue file, or a catalogue source directory")
        ->required();
    check->add_option("--format", options->format, "output format: text or json")
        ->check(CLI::IsMember({"text", "json"}));
    check
        ->add_option("--jobs", options->jobs,
                     "threads that compose the listings and search the parts side by side; "
                     "the output is the same at any number (default: the number of cores)")
        ->check(CLI::Range(1, 1024));
    check->footer(
        "A source directory is linted first, each finding on standard error as tarq pack "
        "gives it (FILE:LINE: message); an error stops there, warnings do not.\n"
        "Of a catalogue file, standard error also gets a \"warning: ...\" line for art the "
        "art reader refuses, a listing text without a listing the lookup finds and a group "
        "the lookup never offers.\n"
        "Exit status: 0 when every listing composes, every search succeeds and a catalogue "
        "file draws no warning; 1 otherwise, or when it does not load or the lint finds an "
        "error; 2 for a usage error.");
    return {check, [options] { return RunCheck(*options); }};
}

const CommandRegistration registration{10, &Install};

} // namespace
} // namespace tarq::cli
