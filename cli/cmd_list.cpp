// tarq list: walks the vehicle index as the lookup wizard does and prints what the next step
// offers: groups, makes, models, year ranges or the listings of the chosen years.
#include "cli/catalog_file.h"
#include "cli/command.h"
#include "cli/text_output.h"
#include "cli/vehicle_selection.h"
#include "lookup/htarq_lookup.h"
#include "lookup/listing_line.h"
#include "platform/windows1252.h"

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace tarq::cli {
namespace {

struct ListOptions {
    std::string catalogPath;
    VehicleSelection selection;
    std::string format = "text";
};

// What the next step offers: which list it is ("groups", "makes", "models", "years",
// "listings") and its entries with the numbers that choose them.
struct OfferedList {
    std::string kind;
    std::vector<std::pair<int, std::string>> entries;
};

OfferedList Entries(std::string kind, const std::vector<std::string>& names) {
    OfferedList list{std::move(kind), {}};
    for (std::size_t index = 0; index < names.size(); ++index)
        list.entries.emplace_back(static_cast<int>(index), names[index]);
    return list;
}

// The list the selection leads to; the lookup has walked through the selection.
OfferedList NextList(Catalog& catalog, const VehicleSelection& selection, HTARQlookup& lookup) {
    if (!selection.make)
        return Entries("makes", EntryNames(catalog, lookup.makes()));
    if (!selection.model)
        return Entries("models", EntryNames(catalog, lookup.models()));
    if (!selection.years)
        return Entries("years", EntryNames(catalog, lookup.years()));
    std::vector<std::string> listings;
    for (std::size_t index = 0; index < lookup.chosenListings().size(); ++index)
        listings.push_back(Windows1252ToUtf8(ListingLine(lookup, static_cast<int>(index), true)));
    return Entries("listings", listings);
}

// Text: one line "NUMBER<TAB>NAME" per entry. JSON: {"list": KIND, "entries": [{"index",
// "name"}...]}.
std::string ListOutput(const OfferedList& list, const std::string& format) {
    if (format == "json") {
        nlohmann::ordered_json entries = nlohmann::ordered_json::array();
        for (const auto& [index, name] : list.entries)
            entries.push_back({{"index", index}, {"name", name}});
        const nlohmann::ordered_json json = {{"list", list.kind}, {"entries", entries}};
        return json.dump(2) + "\n";
    }
    std::string text;
    for (const auto& [index, name] : list.entries)
        text += std::to_string(index) + "\t" + name + "\n";
    return text;
}

int RunList(const ListOptions& options) {
    CatalogFile file;
    if (!OpenAndLoadCatalog(file, options.catalogPath, "list", std::cerr))
        return kRejectedInput;
    Catalog& catalog = file.catalog();
    const VehicleSelection& selection = options.selection;
    OfferedList list{"groups", {}};
    if (!selection.group) {
        for (const CatalogueGroup& group : CatalogueGroups(catalog))
            list.entries.emplace_back(group.number, group.name);
    } else {
        HTARQlookup lookup(catalog);
        std::string reason;
        if (const int status = ApplyVehicleSelection(selection, lookup, reason);
            status != kSuccess) {
            std::cerr << file.diagnostics() << reason << '\n';
            return status;
        }
        list = NextList(catalog, selection, lookup);
    }
    return WriteTextOutput("list", "", ListOutput(list, options.format)) ? kSuccess
                                                                         : kRejectedInput;
}

Command Install(CLI::App& tarq) {
    auto options = std::make_shared<ListOptions>();
    CLI::App* list = tarq.add_subcommand(
        "list", "Print the groups, makes, models, model years or listings a lookup offers.");
    list->add_option("CATALOG", options->catalogPath, "the catalogue file to read")->required();
    AddVehicleSelection(*list, options->selection, SelectionArguments::kUpToYears);
    list->add_option("--format", options->format, "output format: text or json")
        ->check(CLI::IsMember({"text", "json"}));
    return {list, [options] { return RunList(*options); }};
}

const CommandRegistration registration{20, &Install};

} // namespace
} // namespace tarq::cli
