// tarq find: every make and model whose name holds a text, with the GROUP MAKE [MODEL]
// indexes and the flag that reach it in `tarq list` and `tarq show`.
#include "cli/catalog_file.h"
#include "cli/command.h"
#include "cli/text_output.h"
#include "cli/vehicle_selection.h"
#include "lookup/htarq_lookup.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarq::cli {
namespace {

struct FindOptions {
    std::string catalogPath;
    std::string text;
    std::string format = "text";
};

// The three lookups a make and its models are offered in; each has its own make and model
// lists, so the same vehicle can have other indexes in each.
struct Lookup {
    const char* product; // as the JSON names it
    const char* flag;    // the flag that chooses it, or ""
    bool lift;
    bool steering;
};
constexpr Lookup kLookups[] = {{"ride_control", "", false, false},
                               {"steering_stabilizer", "--steering", false, true},
                               {"lift_support", "--lift", true, false}};

struct Match {
    const Lookup* lookup;
    const CatalogueGroup* group;
    int make;
    std::string makeName;
    std::optional<int> model;
    std::string modelName;

    // The arguments after CATALOG that reach the match: GROUP MAKE [MODEL] [FLAG].
    std::vector<std::string> Arguments() const {
        std::vector<std::string> arguments = {std::to_string(group->number), std::to_string(make)};
        if (model)
            arguments.push_back(std::to_string(*model));
        if (*lookup->flag != '\0')
            arguments.push_back(lookup->flag);
        return arguments;
    }
};

bool HoldsIgnoringCase(std::string_view name, std::string_view text) {
    const auto lower = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    };
    return std::search(name.begin(), name.end(), text.begin(), text.end(), lower) != name.end();
}

// Every make and model of `group` in `lookup` whose name holds `text`. A make counts in a
// lookup when it offers models there: the steering stabilizer lookup shares the ride-control
// make list, but not every make has steering stabilizers.
void FindInGroup(Catalog& catalog, const CatalogueGroup& group, const Lookup& lookup,
                 std::string_view text, std::vector<Match>& matches) {
    HTARQlookup session(catalog);
    if (!session.SetCategory(group.number, lookup.lift))
        return;
    const std::vector<std::string> makes = EntryNames(catalog, session.makes());
    for (std::size_t make = 0; make < makes.size(); ++make) {
        if (!session.SetMake(static_cast<int>(make), lookup.steering))
            continue;
        const std::vector<std::string> models = EntryNames(catalog, session.models());
        if (models.empty())
            continue;
        const int makeIndex = static_cast<int>(make);
        if (HoldsIgnoringCase(makes[make], text))
            matches.push_back({&lookup, &group, makeIndex, makes[make], std::nullopt, ""});
        for (std::size_t model = 0; model < models.size(); ++model) {
            if (HoldsIgnoringCase(models[model], text))
                matches.push_back({&lookup, &group, makeIndex, makes[make], static_cast<int>(model),
                                   models[model]});
        }
    }
}

// Text: one line per match, "GROUP MAKE [MODEL] [FLAG]<TAB>MAKE[ — MODEL]". JSON: {"text",
// "matches": [{"group", "group_name", "product", "make", "make_name", "model", "model_name",
// "arguments"}...]}, with null model and model_name for a make.
std::string FindOutput(const std::string& text, const std::vector<Match>& matches,
                       const std::string& format) {
    if (format == "json") {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const Match& match : matches) {
            list.push_back({
                {"group", match.group->number},
                {"group_name", match.group->name},
                {"product", match.lookup->product},
                {"make", match.make},
                {"make_name", match.makeName},
                {"model", match.model ? nlohmann::ordered_json(*match.model) : nullptr},
                {"model_name", match.model ? nlohmann::ordered_json(match.modelName) : nullptr},
                {"arguments", match.Arguments()},
            });
        }
        const nlohmann::ordered_json json = {{"text", text}, {"matches", list}};
        return json.dump(2) + "\n";
    }
    std::string lines;
    for (const Match& match : matches) {
        std::string arguments;
        for (const std::string& argument : match.Arguments())
            arguments += (arguments.empty() ? "" : " ") + argument;
        lines += arguments + "\t" + match.makeName;
        if (match.model)
            lines += " \u2014 " + match.modelName;
        lines += "\n";
    }
    return lines;
}

int RunFind(const FindOptions& options) {
    CatalogFile file;
    if (!OpenAndLoadCatalog(file, options.catalogPath, "find", std::cerr))
        return kRejectedInput;
    Catalog& catalog = file.catalog();
    const std::vector<CatalogueGroup> groups = CatalogueGroups(catalog);
    std::vector<Match> matches;
    for (const CatalogueGroup& group : groups) {
        for (const Lookup& lookup : kLookups)
            FindInGroup(catalog, group, lookup, options.text, matches);
    }
    if (!WriteTextOutput("find", "", FindOutput(options.text, matches, options.format)))
        return kRejectedInput;
    // As grep does: status 1 tells a script that nothing matched.
    return matches.empty() ? kRejectedInput : kSuccess;
}

Command Install(CLI::App& tarq) {
    auto options = std::make_shared<FindOptions>();
    CLI::App* find = tarq.add_subcommand(
        "find", "Print every make and model whose name holds a text, with the GROUP MAKE "
                "[MODEL] indexes and the flag that reach it in list and show.");
    find->add_option("CATALOG", options->catalogPath, "the catalogue file to read")->required();
    find->add_option("TEXT", options->text, "the text to look for, in any letter case")->required();
    find->add_option("--format", options->format, "output format: text or json")
        ->check(CLI::IsMember({"text", "json"}));
    return {find, [options] { return RunFind(*options); }};
}

const CommandRegistration registration{25, &Install};

} // namespace
} // namespace tarq::cli
