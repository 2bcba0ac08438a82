#pragma once

// The vehicle selection of `tarq list` and `tarq show`: GROUP (number or name), then MAKE,
// MODEL and YEARS (each a 0-based index into the list the previous step offers, or a name)
// and the 0-based LISTING index, with --lift and --steering, and the walk of a lookup session
// through those choices step by step.

#include "lookup/htarq_lookup.h"
#include "lookup/lookup_list.h"

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarq::cli {

struct VehicleSelection {
    std::optional<int> group; // group number: 0 Passenger Cars, 1 Light Trucks, 2 Recreational
    // As typed: digits only are an index into the list the previous step offers; anything else
    // a name, matched as ChooseByName does. YEARS may also be a model year (ChooseYears).
    std::optional<std::string> make;
    std::optional<std::string> model;
    std::optional<std::string> years;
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

// A vehicle group a GROUP argument can reach: the first group of each number, in file order,
// with its name as EntryNames gives names.
struct CatalogueGroup {
    int number;
    std::string name;
};
std::vector<CatalogueGroup> CatalogueGroups(Catalog& catalog);

// The entries of a make, model or years list as `tarq list` prints them, in list order: the
// display form in UTF-8, "--" for an entry without a name.
std::vector<std::string> EntryNames(Catalog& catalog, const LookupList& list);

// Walks `lookup` through the selection as far as it goes: SetCategory, SetMake, SetModel with
// LoadYears, SetYears, SetListing. Returns kSuccess, or the exit status of the first failing
// step with its reason (lines, the last one without its line end) in `reason`: kUsageError
// for a name that matches no entry or more than one (the reason then lists the candidates,
// "INDEX<TAB>NAME" each), kRejectedInput for any other failure,
// whose own message is in the catalogue's diagnostic stream.
int ApplyVehicleSelection(const VehicleSelection& selection, HTARQlookup& lookup,
                          std::string& reason);

} // namespace tarq::cli
