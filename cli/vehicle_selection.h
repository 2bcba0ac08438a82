#pragma once

// The vehicle selection of `tarq list` and `tarq show`: GROUP (number or name), then 0-based
// indexes into the make, model, years and listings lists, with --lift and --steering, and the
// walk of a lookup session through those choices step by step.

#include "lookup/htarq_lookup.h"

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tarq::cli {

struct VehicleSelection {
    std::optional<int> group; // group number: 0 Passenger Cars, 1 Light Trucks, 2 Recreational
    std::optional<int> make;  // indexes into the list the previous step offers
    std::optional<int> model;
    std::optional<int> years;
    std::optional<int> listing;
    bool lift = false;     // the category with lift support
    bool steering = false; // the make with steering stabilizers
};

// What the selection's positionals are: `kUpToYears` lets `tarq list` leave off trailing ones
// (GROUP [MAKE [MODEL [YEARS]]]); `kThroughListing` makes all five required.
enum class SelectionArguments { kUpToYears, kThroughListing };

// Adds the positionals (after whatever the command added before, e.g. CATALOG) and the
// --lift and --steering flags. GROUP that is neither 0, 1, 2 nor a group name is a usage error.
void AddVehicleSelection(CLI::App& command, VehicleSelection& selection,
                         SelectionArguments arguments);

// The group number of "0", "1", "2" or a group name ("Passenger Cars", "Light Trucks",
// "Recreational Vehicles", in any letter case); none otherwise.
std::optional<int> ParseGroup(std::string_view text);

// Walks `lookup` through the selection as far as it goes: SetCategory, SetMake, SetModel with
// LoadYears, SetYears, SetListing. On the first failing step returns false with a one-line
// reason (no line end) in `reason`; what the step itself wrote is in the catalogue's
// diagnostic stream.
bool ApplyVehicleSelection(const VehicleSelection& selection, HTARQlookup& lookup,
                           std::string& reason);

} // namespace tarq::cli
