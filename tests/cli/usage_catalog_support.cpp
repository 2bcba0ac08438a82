/*
 * Builds the small catalogue that the usage tests search. The header text supplies the parts list,
 * and the groups place those parts in vehicle listings through one shared helper. The result is
 * returned by value, so a test can alter its copy before building a file from it.
 */
#include "tests/cli/usage_catalog.h"

namespace tarq::cli::testing {
namespace {

constexpr const char* kHeader =
    "<catalog catalog=\"Test\">\n"
    "<parts_list>\n"
    "<line PD=\"shock\" BL=\"LUMIVAL[[(REG)]] PASSENGER CAR SHOCK ABSORBERS\">\n"
    "<part MG=\"1234\" BC=\"01234567890\" PC=\"A1\" cents=\"2999\"/>\n"
    "<part MG=\"1234A\" BC=\"0123\" cents=\"2999\"/>\n"
    "<part MG=\"555\" cents=\"100\"/>\n"
    "<part MG=\"1235\" BC=\"01234567895\" cents=\"100\"/>\n"
    "</line>\n"
    "<line PD=\"gas spring\" BL=\"SKANDER[[TM]] GAS-CHARGED LIFT SUPPORT\">\n"
    "<part MG=\"4321\" BC=\"04321000000\" cents=\"900\"/>\n"
    "</line>\n"
    "</parts_list>\n"
    "<footnotes>\n</footnotes>\n";

} // namespace

// The body must end in its own line feed, because the closing tag follows it directly.
std::string UsageListing(const char* dates, const char* body) {
    return std::string("<listing dates=\"") + dates + "\" d=\"x\">\n" + body + "</listing>\n";
}

CatalogSource UsageSource() {
    const char* front = "<a loc=\"FRONT\">\n<p mg=\"1234\"/>\n</a>\n";
    const char* rear = "<a loc=\"REAR\">\n<p mg=\"1234\"/>\n</a>\n";
    CatalogSource source;
    source.header = kHeader;
    // Shock listings go in a model's first string and the lift support's in the third. The joined
    // temporary outlives the call that takes its c_str().
    source.groups = {
        {"Passenger Cars",
         0,
         {{"Alder",
           {{"Coupe [[1]]",
             {UsageListing("1999-2003", (std::string(front) + rear).c_str()) +
                  UsageListing("3/1995-6/1998", front),
              "", UsageListing("2001", "<a>\n<p mg=\"4321\" loc=\"HOOD\"/>\n</a>\n")}}}},
          {"Citro\xEBn", {{"", {UsageListing("2002", front), "", ""}}}}}},
        {"Light Trucks",
         1,
         {{"Ridge",
           {{"Pickup",
             {UsageListing("2004", "<a loc=\"FRONT\">\n<p mg=\"1234A\"/>\n"), "", ""}}}}}},
    };
    return source;
}

} // namespace tarq::cli::testing
