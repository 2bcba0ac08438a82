/*
 * Writes the catalogue texts for the lookup tests, turns them into file bytes with
 * BuildCatalogFile and loads those bytes into a Catalog. Both constructors end in the one that
 * takes FileBytes, so damaged bytes go the same way as well-formed ones.
 */
#include "tests/lookup/lookup_fixture.h"

#include <stdexcept>

namespace tarq::testing {

std::string LookupHeaderText() {
    return "<catalog effective=\"June 2004\" catalog=\"Ride Control\" modified=\"2004-05-01\">\n"
           "<parts_list>\n"
           "<line PD=\"shock\" BL=\"LUMIVAL[[(REG)]] PASSENGER CAR SHOCK ABSORBERS\">\n"
           "<part MG=\"1234\" BC=\"01234567890\" PC=\"A1\" cents=\"2500\"/>\n"
           "<part MG=\"1234A\" BC=\"01234567891\" cents=\"2600\"/>\n"
           "<part MG=\"555\" cents=\"100\"/>\n"
           "</line>\n"
           "<line PD=\"gas spring\" BL=\"SKANDER[[TM]] GAS-CHARGED LIFT SUPPORT\">\n"
           "<part MG=\"4321\" BC=\"04321000000\" cents=\"900\"/>\n"
           "</line>\n"
           "<line PD=\"stabilizer/damper\" BL=\"PORTLEX-STEERING STABILIZERS\">\n"
           "<part MG=\"7001\" BC=\"07001000000\" cents=\"5000\"/>\n"
           "</line>\n"
           "</parts_list>\n"
           "<footnotes>\n</footnotes>\n";
}

// Nothing is escaped: a double quote in `dates` or `description` would end the attribute early, so
// callers write entities. A `body` that is not empty should end with a newline to keep the closing
// tag on its own line.
std::string ListingElement(std::string_view dates, std::string_view description,
                           std::string_view body) {
    std::string text = "<listing dates=\"";
    text += dates;
    text += "\" d=\"";
    text += description;
    text += "\">\n";
    text += body;
    text += "</listing>\n";
    return text;
}

std::string Application(std::string_view loc, std::string_view side,
                        std::initializer_list<std::string_view> parts) {
    std::string text = "<a u=\"Unit\" loc=\"";
    text += loc;
    text += '"';
    // An empty side leaves the attribute out rather than writing it empty.
    if (!side.empty()) {
        text += " side=\"";
        text += side;
        text += '"';
    }
    text += ">\n";
    for (std::string_view part : parts) {
        text += "<p mg=\"";
        text += part;
        text += "\"/>\n";
    }
    text += "</a>\n";
    return text;
}

std::string LookupCatalogBytes(std::vector<GroupSource> groups) {
    return BuildCatalogFile(CatalogSource{LookupHeaderText(), std::move(groups), {}});
}

LoadedCatalog::LoadedCatalog(std::vector<GroupSource> groups)
    : LoadedCatalog(FileBytes{LookupCatalogBytes(std::move(groups))}) {}

// Members are initialised in the order the class declares them. `source` reads the member `bytes`,
// not the emptied parameter, and `catalog` receives pointers to `source` and `diagnostics`, so
// both must exist before it.
LoadedCatalog::LoadedCatalog(FileBytes file)
    : bytes(std::move(file.bytes)), source(bytes), catalog(&source, &diagnostics) {
    loaded = catalog.Load();
}

const Part& LoadedCatalog::PartNumbered(std::string_view partNumber) const {
    const auto part = catalog.partsList().FindNumber(partNumber);
    // Throwing makes a mistyped number fail the test instead of dereferencing the end.
    if (part == catalog.partsList().end())
        throw std::invalid_argument("no such part in the test catalogue");
    return *part;
}

} // namespace tarq::testing
