// tarq check: loads a catalogue file and reports what it holds, or why it does not load; then
// composes every listing and runs the usage search for every part with a bar code, one line
// per failure and a summary last.
#include "catalogue/catalog.h"
#include "cli/catalog_file.h"
#include "cli/command.h"
#include "cli/listing_sweep.h"

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace tarq::cli {
namespace {

struct CheckOptions {
    std::string catalogPath;
};

struct VehicleCounts {
    std::int64_t groups = 0;
    std::int64_t makes = 0;
    std::int64_t models = 0;
};

// Walks the vindex triplets: each group's entry 0 leads past its makes, each make's past its
// models (the index was checked at load, so the walk stays inside it).
VehicleCounts CountVehicles(const std::vector<std::int32_t>& vindex) {
    VehicleCounts counts;
    const std::int64_t size = static_cast<std::int64_t>(vindex.size());
    for (std::int64_t group = 0; group < size; group = vindex[group]) {
        ++counts.groups;
        for (std::int64_t make = group + 3; make < vindex[group]; make = vindex[make]) {
            ++counts.makes;
            counts.models += (vindex[make] - make - 3) / 3;
        }
    }
    return counts;
}

// Composes every listing and searches the uses of every part with a bar code. Exit status 0
// only when nothing failed.
int CheckListingsAndUsage(CatalogFile& file) {
    std::string reason;
    if (!LoadListingFonts(reason)) {
        std::cerr << "tarq check: " << reason << '\n';
        return kRejectedInput;
    }
    file.ClearDiagnostics();
    Catalog& catalog = file.catalog();
    const ListingTemplates templates;
    const ListingSweepResult listings = SweepListings(catalog, templates);
    for (const std::string& failure : listings.failures)
        std::cout << failure << '\n';
    const std::vector<PartUsage> usage = SweepUsage(catalog);
    for (const PartUsage& part : usage) {
        if (!part.found)
            std::cout << UsageFailureLine(part) << '\n';
    }
    std::cout << CheckSummary(listings, usage) << '\n';
    return CountFailures(listings, usage) == 0 ? kSuccess : kRejectedInput;
}

int RunCheck(const CheckOptions& options) {
    CatalogFile file;
    if (!OpenAndLoadCatalog(file, options.catalogPath, "check", std::cerr))
        return kRejectedInput;
    const Catalog& catalog = file.catalog();
    const VehicleCounts counts = CountVehicles(catalog.vindex());
    std::cout << "loaded " << counts.groups << " groups, " << counts.makes << " makes, "
              << counts.models << " models, " << catalog.partsList().size() << " parts, "
              << catalog.footnoteTable().size() << " footnotes\n";
    return CheckListingsAndUsage(file);
}

Command Install(CLI::App& tarq) {
    auto options = std::make_shared<CheckOptions>();
    CLI::App* check =
        tarq.add_subcommand("check", "Load a catalogue file and report its contents, then "
                                     "compose every listing and search every part's uses.");
    check->add_option("CATALOG", options->catalogPath, "the catalogue file")->required();
    return {check, [options] { return RunCheck(*options); }};
}

const CommandRegistration registration{10, &Install};

} // namespace
} // namespace tarq::cli
