// tarq list: walks the vehicle index as the lookup wizard does and prints what the next step
// offers: groups, makes, models, year ranges or the listings of the chosen years.
#include "catalogue/vehicle_index.h"
#include "catalogue/vehicle_tree_walk.h"
#include "cli/catalog_file.h"
#include "cli/command.h"
#include "cli/vehicle_selection.h"
#include "lookup/htarq_lookup.h"
#include "lookup/listing_line.h"
#include "platform/windows1252.h"

#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace tarq::cli {
namespace {

struct ListOptions {
    std::string catalogPath;
    VehicleSelection selection;
};

void PrintEntry(std::size_t index, std::string_view catalogueText) {
    std::cout << index << '\t' << Windows1252ToUtf8(catalogueText) << '\n';
}

// A list entry as the wizard shows it at debug level 0: display form, "--" for no name.
void PrintNames(Catalog& catalog, const LookupList& list) {
    for (std::size_t index = 0; index < list.names.size(); ++index) {
        const std::string_view name = list.names[index];
        PrintEntry(index, name.empty() ? std::string_view("--") : catalog.PlainText(name));
    }
}

// The groups a GROUP argument can reach: the first group of each number, in file order.
void PrintGroups(Catalog& catalog) {
    struct GroupList {
        Catalog& catalog;
        std::set<int> printed;

        TreeStep Group(int group) {
            const int number = GroupNumber(catalog, group);
            if (!printed.insert(number).second)
                return TreeStep::kSkip;
            const std::string_view name = NameOf(catalog, group);
            PrintEntry(static_cast<std::size_t>(number),
                       name.empty() ? std::string_view("--") : catalog.PlainText(name));
            return TreeStep::kSkip;
        }
    } walk{catalog, {}};
    WalkVehicleTree(catalog, walk);
}

int RunList(const ListOptions& options) {
    CatalogFile file;
    if (!OpenAndLoadCatalog(file, options.catalogPath, "list", std::cerr))
        return kRejectedInput;
    Catalog& catalog = file.catalog();
    const VehicleSelection& selection = options.selection;
    if (!selection.group) {
        PrintGroups(catalog);
        return kSuccess;
    }

    HTARQlookup lookup(catalog);
    std::string reason;
    if (!ApplyVehicleSelection(selection, lookup, reason)) {
        std::cerr << file.diagnostics() << reason << '\n';
        return kRejectedInput;
    }
    if (!selection.make) {
        PrintNames(catalog, lookup.makes());
    } else if (!selection.model) {
        PrintNames(catalog, lookup.models());
    } else if (!selection.years) {
        PrintNames(catalog, lookup.years());
    } else {
        for (std::size_t index = 0; index < lookup.chosenListings().size(); ++index)
            PrintEntry(index, ListingLine(lookup, static_cast<int>(index), true));
    }
    std::cout.flush();
    return std::cout ? kSuccess : kRejectedInput;
}

Command Install(CLI::App& tarq) {
    auto options = std::make_shared<ListOptions>();
    CLI::App* list = tarq.add_subcommand(
        "list", "Print the groups, makes, models, model years or listings a lookup offers.");
    list->add_option("CATALOG", options->catalogPath, "the catalogue file to read")->required();
    AddVehicleSelection(*list, options->selection, SelectionArguments::kUpToYears);
    return {list, [options] { return RunList(*options); }};
}

const CommandRegistration registration{20, &Install};

} // namespace
} // namespace tarq::cli
