/*
 * Builds the check tests' catalogue and a copy that ends inside its last listing text.
 */
#include "tests/cli/check_catalogue.h"

namespace tarq::cli::testing {

CatalogSource Catalogue() {
    CatalogSource source;
    source.header = kHeader;
    source.groups = {
        {"Passenger Cars",
         0,
         {{"Fendrick",
           {{"Alto", {kAltoRide, "", kAltoLift}}, {"Brio [[1/2]] Ton", {kBrioRide, "", ""}}}}}},
        {"Light Trucks", 1, {{"Marlow", {{"Hauler", {kHaulerRide, kHaulerSteering, ""}}}}}},
    };
    return source;
}

std::string TruncatedCatalogue() {
    std::string file = BuildCatalogFile(Catalogue());
    // Forty characters reach the second line, where this text first differs from kHaulerRide. Ten
    // of them are kept.
    const std::size_t steering = file.find(std::string(kHaulerSteering).substr(0, 40));
    file.resize(steering == std::string::npos ? 0 : steering + 10);
    return file;
}

} // namespace tarq::cli::testing
