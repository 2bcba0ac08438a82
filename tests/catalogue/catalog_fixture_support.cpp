/*
 * Wraps test input from the inside out: part elements go into a parts list of one line, the list
 * into a header, and the header with one listing into a CatalogSource.
 */
#include "tests/catalogue/catalog_fixture.h"

namespace tarq::testing {

std::string HeaderText(std::string_view partsList, std::string_view footnotes) {
    std::string text = "<catalog effective=\"June 2004\" catalog=\"Ride Control\" "
                       "modified=\"2004-05-01\">\n";
    text += partsList;
    // Pasted in as given, so a test can pass malformed footnotes or none at all.
    text += footnotes;
    return text;
}

std::string ShockPartsList(std::string_view parts) {
    std::string text = "<parts_list>\n<line PD=\"shock\" "
                       "BL=\"LUMIVAL[[(REG)]] PASSENGER CAR SHOCK ABSORBERS\">\n";
    text += parts;
    text += "</line>\n</parts_list>\n";
    return text;
}

CatalogSource OneModelCatalog(std::string header, std::string listing) {
    CatalogSource source;
    source.header = std::move(header);
    source.groups = {{"Passenger Cars", 0, {{"Alder", {{"Coupe", {std::move(listing), "", ""}}}}}}};
    return source;
}

} // namespace tarq::testing
