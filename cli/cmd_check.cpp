// tarq check: loads a catalogue file and reports what it holds, or why it does not load; then
// composes every listing and runs the usage search for every part with a bar code, one line
// per failure and a summary last.
#include "catalogue/catalog.h"
#include "catalogue/vehicle_tree_walk.h"
#include "cli/catalog_file.h"
#include "cli/command.h"
#include "cli/listing_fonts.h"
#include "listing/listing_sweep.h"
#include "lookup/usage_sweep.h"
#include "platform/windows1252.h"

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

// "checked N listings: F failed; searched P parts: Q failed"
std::string CheckSummary(const ListingSweepResult& listings, const std::vector<PartUsage>& usage) {
    return "checked " + std::to_string(listings.listings) +
           " listings: " + std::to_string(listings.failures.size()) + " failed; searched " +
           std::to_string(usage.size()) + " parts: " + std::to_string(FailedSearches(usage)) +
           " failed";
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
        std::cout << Windows1252ToUtf8(failure) << '\n';
    const std::vector<PartUsage> usage = SweepUsage(catalog);
    for (const PartUsage& part : usage) {
        if (!part.found)
            std::cout << Windows1252ToUtf8(UsageFailureLine(part)) << '\n';
    }
    std::cout << CheckSummary(listings, usage) << '\n';
    const bool clean = listings.failures.empty() && FailedSearches(usage) == 0;
    return clean ? kSuccess : kRejectedInput;
}

int RunCheck(const CheckOptions& options) {
    CatalogFile file;
    if (!OpenAndLoadCatalog(file, options.catalogPath, "check", std::cerr))
        return kRejectedInput;
    const Catalog& catalog = file.catalog();
    VehicleCounts counts;
    WalkVehicleTree(catalog, counts);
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
