#include "cli/vehicle_selection.h"

#include "catalogue/vehicle_index.h"
#include "catalogue/vehicle_tree_walk.h"
#include "cli/command.h"
#include "platform/windows1252.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <set>

namespace tarq::cli {
namespace {

constexpr std::array<std::string_view, 3> kGroupNames = {"Passenger Cars", "Light Trucks",
                                                         "Recreational Vehicles"};

// The model years that a four-digit YEARS value can name; anything else with digits only is
// an index.
constexpr int kFirstModelYear = 1900;
constexpr int kLastModelYear = 2099;

char LowerCase(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerCase(x) == LowerCase(y);
           });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualIgnoringCase(text.substr(0, prefix.size()), prefix);
}

void AddIndex(CLI::App& command, const char* name, std::optional<int>& target,
              const char* description, bool required) {
    CLI::Option* option = command.add_option_function<int>(
        name, [&target](const int& value) { target = value; }, description);
    if (required)
        option->required();
}

void AddChoice(CLI::App& command, const char* name, std::optional<std::string>& target,
               const char* description, bool required) {
    CLI::Option* option = command.add_option_function<std::string>(
        name, [&target](const std::string& value) { target = value; }, description);
    if (required)
        option->required();
}

std::string OutOfList(const char* what, std::string_view index, std::size_t size) {
    return std::string(what) + " " + std::string(index) + " is not in the list of " +
           std::to_string(size) + ".";
}

std::string Candidates(const std::vector<std::string>& names, const std::vector<int>& indexes) {
    std::string lines;
    for (const int index : indexes)
        lines += std::to_string(index) + "\t" + names[static_cast<std::size_t>(index)] + "\n";
    return lines;
}

std::vector<int> AllIndexes(std::size_t size) {
    std::vector<int> indexes(size);
    for (std::size_t i = 0; i < size; ++i)
        indexes[i] = static_cast<int>(i);
    return indexes;
}

// Whether `text` is digits only, which makes it an index whatever the list holds.
bool IsIndexText(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// The outcome of choosing an entry of a list by name.
struct Choice {
    std::optional<int> index; // the entry chosen; none when `problem` says why not
    std::string problem;      // lines ended by '\n': the reason, then the candidates
};

// The entry of `names` that `text` names: the one equal to it ignoring letter case, else the
// only one it begins (ignoring letter case). With several, or none, no index and a problem
// "WHAT \"TEXT\" is ambiguous; it could be:" or "No WHAT is named \"TEXT\"; the list holds:",
// then one line "INDEX<TAB>NAME" per candidate (for none, every entry). `what` is the list's
// entry in lower case ("make").
Choice ChooseByName(std::string_view what, std::string_view text,
                    const std::vector<std::string>& names) {
    std::vector<int> equal;
    std::vector<int> begun;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (EqualIgnoringCase(names[i], text))
            equal.push_back(static_cast<int>(i));
        else if (StartsWithIgnoringCase(names[i], text))
            begun.push_back(static_cast<int>(i));
    }
    const std::vector<int>& matches = equal.empty() ? begun : equal;
    if (matches.size() == 1)
        return {matches.front(), ""};
    const std::string quoted = "\"" + std::string(text) + "\"";
    std::string capitalised(what);
    if (!capitalised.empty())
        capitalised[0] =
            static_cast<char>(std::toupper(static_cast<unsigned char>(capitalised[0])));
    if (matches.empty())
        return {std::nullopt, "No " + std::string(what) + " is named " + quoted +
                                  "; the list holds:\n" +
                                  Candidates(names, AllIndexes(names.size()))};
    return {std::nullopt, capitalised + " " + quoted + " is ambiguous; it could be:\n" +
                              Candidates(names, matches)};
}

// A list entry in display form, UTF-8; "--" for an entry without a name.
std::string EntryName(Catalog& catalog, const char* name) {
    if (*name == '\0')
        return "--";
    return Windows1252ToUtf8(catalog.PlainText(name));
}

// The list entry `text` chooses: an index when it is digits only (or a minus and digits,
// which is in no list), else a name. `what` names the entry in messages about indexes
// ("Make"), `noun` in those about names ("make"). kSuccess with `index` set, or the exit
// status with `reason`.
int Choose(const char* what, std::string_view noun, const std::string& text,
           const std::vector<std::string>& names, int& index, std::string& reason) {
    if (text.starts_with('-') && IsIndexText(std::string_view(text).substr(1))) {
        reason = OutOfList(what, text, names.size());
        return kRejectedInput;
    }
    if (IsIndexText(text)) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
        if (error != std::errc() || static_cast<std::size_t>(index) >= names.size()) {
            reason = OutOfList(what, text, names.size());
            return kRejectedInput;
        }
        return kSuccess;
    }
    Choice choice = ChooseByName(noun, text, names);
    if (!choice.index) {
        choice.problem.pop_back(); // the caller ends the last line
        reason = std::move(choice.problem);
        return kUsageError;
    }
    index = *choice.index;
    return kSuccess;
}

// The year range YEARS chooses: a model year from 1900 to 2099 takes the range that holds it,
// anything else is chosen as Choose does.
int ChooseYears(const std::string& text, const HTARQlookup& lookup,
                const std::vector<std::string>& names, int& index, std::string& reason) {
    int year = 0;
    const bool isYear = text.size() == 4 && IsIndexText(text) &&
                        std::from_chars(text.data(), text.data() + 4, year).ec == std::errc() &&
                        year >= kFirstModelYear && year <= kLastModelYear;
    if (!isYear)
        return Choose("Years", "year range", text, names, index, reason);
    std::vector<int> holding;
    const std::vector<ListingDates>& ranges = lookup.yearRanges();
    for (std::size_t range = 0; range < ranges.size(); ++range) {
        if (ranges[range].toYear != 0 && ranges[range].fromYear <= year &&
            year <= ranges[range].toYear)
            holding.push_back(static_cast<int>(range));
    }
    if (holding.size() == 1) {
        index = holding.front();
        return kSuccess;
    }
    reason = holding.empty() ? "No year range holds " + text + "; the list holds:\n" +
                                   Candidates(names, AllIndexes(names.size()))
                             : "Model year " + text + " is in more than one range; it could be:\n" +
                                   Candidates(names, holding);
    reason.pop_back();
    return kUsageError;
}

} // namespace

std::optional<int> ParseGroup(std::string_view text) {
    for (int group = 0; group < static_cast<int>(kGroupNames.size()); ++group) {
        if (text == std::to_string(group) || EqualIgnoringCase(text, kGroupNames[group]))
            return group;
    }
    return std::nullopt;
}

std::vector<CatalogueGroup> CatalogueGroups(Catalog& catalog) {
    struct GroupList {
        Catalog& catalog;
        std::set<int> numbers;
        std::vector<CatalogueGroup> groups;

        TreeStep Group(int group) {
            const int number = GroupNumber(catalog, group);
            if (numbers.insert(number).second)
                groups.push_back({number, EntryName(catalog, NameOf(catalog, group))});
            return TreeStep::kSkip;
        }
    } walk{catalog, {}, {}};
    WalkVehicleTree(catalog, walk);
    return walk.groups;
}

std::vector<std::string> EntryNames(Catalog& catalog, const LookupList& list) {
    std::vector<std::string> names;
    for (const char* name : list.names)
        names.push_back(EntryName(catalog, name));
    return names;
}

void AddVehicleSelection(CLI::App& command, VehicleSelection& selection,
                         SelectionArguments arguments) {
    const bool required = arguments == SelectionArguments::kThroughListing;
    CLI::Option* group = command.add_option_function<std::string>(
        "GROUP", [&selection](const std::string& text) { selection.group = ParseGroup(text); },
        "vehicle group: 0 Passenger Cars, 1 Light Trucks, 2 Recreational Vehicles (number or "
        "name)");
    group->check(CLI::Validator(
        [](std::string& text) {
            return ParseGroup(text) ? std::string()
                                    : "not a vehicle group (0, 1, 2 or a group name): " + text;
        },
        "GROUP"));
    if (required)
        group->required();
    AddChoice(command, "MAKE", selection.make,
              "0-based index into the make list, or a make's name or the unique start of one "
              "(any letter case)",
              required);
    AddChoice(command, "MODEL", selection.model,
              "0-based index into the model list, or a model's name or the unique start of one",
              required);
    AddChoice(command, "YEARS", selection.years,
              "0-based index into the years list, or a model year (1900 to 2099) for the range "
              "that holds it",
              required);
    if (required)
        AddIndex(command, "LISTING", selection.listing, "0-based index into the listings",
                 required);
    command.add_flag("--lift", selection.lift, "look up lift supports");
    command.add_flag("--steering", selection.steering, "look up steering stabilizers");
}

int ApplyVehicleSelection(const VehicleSelection& selection, HTARQlookup& lookup,
                          std::string& reason) {
    if (!selection.group)
        return kSuccess;
    if (!lookup.SetCategory(*selection.group, selection.lift)) {
        reason = "Group " + std::to_string(*selection.group) +
                 " is not in the catalogue or has no makes.";
        return kRejectedInput;
    }
    Catalog& catalog = lookup.catalog();

    if (!selection.make)
        return kSuccess;
    int make = 0;
    if (const int status = Choose("Make", "make", *selection.make,
                                  EntryNames(catalog, lookup.makes()), make, reason);
        status != kSuccess)
        return status;
    if (!lookup.SetMake(make, selection.steering)) {
        reason = "Make " + std::to_string(make) + " could not be chosen.";
        return kRejectedInput;
    }

    if (!selection.model)
        return kSuccess;
    int model = 0;
    if (const int status = Choose("Model", "model", *selection.model,
                                  EntryNames(catalog, lookup.models()), model, reason);
        status != kSuccess)
        return status;
    if (!lookup.SetModel(model)) {
        reason = "Model " + std::to_string(model) + " could not be chosen.";
        return kRejectedInput;
    }
    if (!lookup.LoadYears()) {
        reason = "The listing text of model " + std::to_string(model) +
                 " could not be read or holds no listing.";
        return kRejectedInput;
    }

    if (!selection.years)
        return kSuccess;
    int years = 0;
    if (const int status = ChooseYears(*selection.years, lookup,
                                       EntryNames(catalog, lookup.years()), years, reason);
        status != kSuccess)
        return status;
    if (!lookup.SetYears(years)) {
        reason = "No listing applies to years " + std::to_string(years) + ".";
        return kRejectedInput;
    }

    if (!selection.listing)
        return kSuccess;
    if (!lookup.SetListing(*selection.listing)) {
        reason = OutOfList("Listing", std::to_string(*selection.listing),
                           lookup.chosenListings().size());
        return kRejectedInput;
    }
    return kSuccess;
}

} // namespace tarq::cli
