#include "cli/vehicle_selection.h"

#include <array>
#include <cctype>

namespace tarq::cli {
namespace {

constexpr std::array<std::string_view, 3> kGroupNames = {"Passenger Cars", "Light Trucks",
                                                         "Recreational Vehicles"};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

void AddIndex(CLI::App& command, const char* name, std::optional<int>& target,
              const char* description, bool required) {
    CLI::Option* option = command.add_option_function<int>(
        name, [&target](const int& value) { target = value; }, description);
    if (required)
        option->required();
}

std::string OutOfList(const char* what, int index, std::size_t size) {
    return std::string(what) + " " + std::to_string(index) + " is not in the list of " +
           std::to_string(size) + ".";
}

bool InList(int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

} // namespace

std::optional<int> ParseGroup(std::string_view text) {
    for (int group = 0; group < static_cast<int>(kGroupNames.size()); ++group) {
        if (text == std::to_string(group) || EqualIgnoringCase(text, kGroupNames[group]))
            return group;
    }
    return std::nullopt;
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
    AddIndex(command, "MAKE", selection.make, "0-based index into the make list", required);
    AddIndex(command, "MODEL", selection.model, "0-based index into the model list", required);
    AddIndex(command, "YEARS", selection.years, "0-based index into the years list", required);
    if (required)
        AddIndex(command, "LISTING", selection.listing, "0-based index into the listings",
                 required);
    command.add_flag("--lift", selection.lift, "look up lift supports");
    command.add_flag("--steering", selection.steering, "look up steering stabilizers");
}

bool ApplyVehicleSelection(const VehicleSelection& selection, HTARQlookup& lookup,
                           std::string& reason) {
    if (!selection.group)
        return true;
    if (!lookup.SetCategory(*selection.group, selection.lift)) {
        reason = "Group " + std::to_string(*selection.group) +
                 " is not in the catalogue or has no makes.";
        return false;
    }

    if (!selection.make)
        return true;
    if (!InList(*selection.make, lookup.makes().names.size())) {
        reason = OutOfList("Make", *selection.make, lookup.makes().names.size());
        return false;
    }
    if (!lookup.SetMake(*selection.make, selection.steering)) {
        reason = "Make " + std::to_string(*selection.make) + " could not be chosen.";
        return false;
    }

    if (!selection.model)
        return true;
    if (!InList(*selection.model, lookup.models().names.size())) {
        reason = OutOfList("Model", *selection.model, lookup.models().names.size());
        return false;
    }
    if (!lookup.SetModel(*selection.model)) {
        reason = "Model " + std::to_string(*selection.model) + " could not be chosen.";
        return false;
    }
    if (!lookup.LoadYears()) {
        reason = "The listing text of model " + std::to_string(*selection.model) +
                 " could not be read or holds no listing.";
        return false;
    }

    if (!selection.years)
        return true;
    if (!InList(*selection.years, lookup.yearRanges().size())) {
        reason = OutOfList("Years", *selection.years, lookup.yearRanges().size());
        return false;
    }
    if (!lookup.SetYears(*selection.years)) {
        reason = "No listing applies to years " + std::to_string(*selection.years) + ".";
        return false;
    }

    if (!selection.listing)
        return true;
    if (!lookup.SetListing(*selection.listing)) {
        reason = OutOfList("Listing", *selection.listing, lookup.chosenListings().size());
        return false;
    }
    return true;
}

} // namespace tarq::cli
