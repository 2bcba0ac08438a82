/*
 * Builds a small parts catalogue in memory and gives the numerical-page tests ways to find its
 * parts and write usage rows against it. The constructor generates the catalogue's bytes, wraps
 * them in a source and loads the catalogue from that. AddHeading and AddEntry turn group, make and
 * model names into offsets in the loaded name table, so a name must be in the catalogue before a
 * row can use it.
 */
#include "catalogue/catalog_builder.h"
#include "lookup/usage_rows.h"
#include "tests/page/numerical_fixture.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace tarq::testing {
namespace {

// Part 1234 has a PC code and an 11-digit BC, part 77 no PC and a 10-digit BC; the header tests
// depend on both differences.
const char kHeader[] =
    "<catalog effective=\"June 2004\" catalog=\"Ride Control\" modified=\"2004-05-01\">\n"
    "<parts_list>\n"
    "<line PD=\"shock\" BL=\"LUMIVAL[[(REG)]] PASSENGER CAR SHOCK ABSORBERS\">\n"
    "<part MG=\"1234\" BC=\"01234567890\" PC=\"A1\" cents=\"2500\"/>\n"
    "<part MG=\"77\" BC=\"0123456789\" cents=\"900\"/>\n"
    "</line>\n"
    "</parts_list>\n"
    "<footnotes>\n</footnotes>\n";

ModelSource Model(std::string name) {
    return {std::move(name), {"<listing dates=\"2000\" d=\"All\">\n</listing>\n", "", ""}};
}

std::string NumericalCatalogBytes() {
    CatalogSource source{kHeader, {}, {}};
    source.groups.push_back({"PASSENGER CARS",
                             0,
                             {{"BUICK", {Model("CENTURY"), Model("REGAL")}},
                              {kDottedMake, {Model("")}},
                              {kUndottedMake, {Model("")}},
                              {kLongMake, {Model(kLongModel)}}}});
    source.groups.push_back(
        {"LIGHT TRUCKS", 1, {{"CHEVROLET", {Model("S10"), Model("C10 1[[1]] TON")}}}});
    return BuildCatalogFile(source);
}

} // namespace

NumericalCatalog::NumericalCatalog()
    : bytes(NumericalCatalogBytes()), source(bytes), catalog(&source, &diagnostics) {
    EXPECT_TRUE(catalog.Load()) << diagnostics.str();
}

const Part& NumericalCatalog::PartNumbered(std::string_view partNumber) const {
    const auto part = catalog.partsList().FindNumber(partNumber);
    if (part == catalog.partsList().end())
        throw std::invalid_argument("no such part in the test catalogue");
    return *part;
}

// Steps from one NUL-terminated name to the next. The terminator check rejects a longer name that
// merely begins with the wanted one.
std::int32_t NumericalCatalog::NameOffset(std::string_view name) const {
    const std::string& names = catalog.names();
    for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        if (names.compare(at, name.size(), name) == 0 && names[at + name.size()] == '\0')
            return static_cast<std::int32_t>(at);
        // Without this stop, npos + 1 would wrap to 0 and the search would start over for ever.
        if (names.find('\0', at) == std::string::npos)
            break;
    }
    throw std::invalid_argument("no such name in the test catalogue");
}

void NumericalCatalog::AddHeading(std::vector<ListingDates>& rows, std::string_view group) const {
    rows.push_back(HeadingRow(NameOffset(group)));
}

// Appends two rows, the vehicle and then its years with zero months. Codes after the second are
// ignored.
void NumericalCatalog::AddEntry(std::vector<ListingDates>& rows, std::string_view make,
                                std::string_view model, std::string_view codes,
                                std::int32_t fromYear, std::int32_t toYear) const {
    ListingDates vehicle = VehicleRow(NameOffset(make), NameOffset(model));
    if (!codes.empty())
        PositionCode(vehicle) = static_cast<unsigned char>(codes[0]);
    if (codes.size() > 1)
        SecondPositionCode(vehicle) = static_cast<unsigned char>(codes[1]);
    rows.push_back(vehicle);
    rows.push_back(ListingDates(fromYear, toYear, 0, 0));
}

} // namespace tarq::testing
