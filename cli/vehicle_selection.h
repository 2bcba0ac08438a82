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
// with its name as EntryName gives it.
struct CatalogueGroup {
    int number;
    std::string name;
};
std::vector<CatalogueGroup> CatalogueGroups(Catalog& catalog);

// A make, model or years list entry as `tarq list` prints it: the display form in UTF-8, "--"
// for an entry without a name.
std::string EntryName(Catalog& catalog, const char* name);

// The entries of `list` as EntryName gives them, in list order.
std::vector<std::string> EntryNames(Catalog& catalog, const LookupList& list);

// Whether `text` is digits only, which makes it an index whatever the list holds.
bool IsIndexText(std::string_view text);

// The outcome of choosing an entry of a list by what the user typed.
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
                    const std::vector<std::string>& names);

// Walks `lookup` through the selection as far as it goes: SetCategory, SetMake, SetModel with
// LoadYears, SetYears, SetListing. Returns kSuccess, or the exit status of the first failing
// step with its reason (lines, the last one without its line end) in `reason`: kUsageError
// for a name that matches no entry or more than one, kRejectedInput for any other failure,
// whose own message is in the catalogue's diagnostic stream.
int ApplyVehicleSelection(const VehicleSelection& selection, HTARQlookup& lookup,
                          std::string& reason);

} // namespace tarq::cli
