/*
 * Holds the fixed table of product lines and a set that keeps lines ordered and unique by heading.
 * All three overloads of the order go through CompareHeadings, so insertion and lookup agree on
 * which headings are equal. Find builds on FindHeading and then checks the noun. Nothing here
 * loads the table into a set: StandardProductLines only lends it out, and Insert takes one line at
 * a time.
 */
#include "catalogue/product_line.h"

#include <array>
#include <cstring>

namespace tarq {
namespace {

// Negative, zero or positive as `a` sorts before, with or after `b`; callers may rely on the sign
// only, since memcmp promises no particular value.
int CompareHeadings(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    const int order = std::memcmp(a.data(), b.data(), common);
    if (order != 0)
        return order;
    // Reached only when the shared bytes are equal, so length decides: "KIT" against "KITS"
    // compares 3 bytes as equal, then 3 < 4 gives -1.
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

// Listed in the order they are added; the set orders them by heading.
const std::array<ProductLine, 45> kProductLines = {{
    {"HALVERN[[(REG)]] TORVAX[[(REG)]]", "leveler", "Torvax", 8},
    {"LUMIVAL[[(REG)]] PASSENGER CAR SHOCK ABSORBERS", "shock", "Lumival Shock", 1},
    {"QUENTAR PLUS[[(REG)]] SHOCK", "shock", "Quentar Plus Shock", 3},
    {"GAS-PORTLEX[[(REG)]] SHOCK", "shock", "Gas-Portlex Shock", 2},
    {"LUMIVAL[[(REG)]] TRUCK SHOCK ABSORBERS", "shock", "Lumival Shock", 1},
    {"LUMIVAL[[(REG)]] MONOTUBE SHOCK ABSORBERS", "shock", "Lumival Monotube Shock", 1},
    {"VORSETT SHOCK ABSORBERS", "shock", "Vorsett Shock", 4},
    {"LUMIVAL[[(REG)]] LOAD ADJUSTING SHOCK ABSORBERS", "leveler", "Lumival Load Adjusting Shock",
     1},
    {"FENDRA BOOT KITS", "kit", "Fendra boot kit", 10},
    {"GAS-PORTLEX[[(REG)]] 65 SHOCK", "shock", "Gas-Portlex 65 Shock", 2},
    {"GAS-PORTLEX[[(REG)]] CAB SHOCK", "shock", "Gas-Portlex Cab Shock", 2},
    {"GAS-PORTLEX[[(REG)]] 60 SHOCK", "shock", "Gas-Portlex 60 Shock", 2},
    {"LUMIVAL[[(REG)]] STRUTS", "strut", "Lumival Strut", 1},
    {"LUMIVAL[[(REG)]][[NULL]] CARTRIDGES", "cartridge", "Lumival Cartridge", 1},
    {"HALVERN-PORTLEX 70", "shock", "Halvern-Portlex 70 Shock", 14},
    {"CONVERSION KIT", "conversion kit", "Conversion Kit", 14},
    {"TARVELLO SHOCK ABSORBERS", "shock", "Tarvello Shock", 6},
    {"GAS-PORTLEX[[(REG)]] RV SHOCK ABSORBERS", "shock", "Gas-Portlex RV Shock", 2},
    {"QUENTAR PLUS[[(REG)]] STRUT", "strut", "Quentar Plus Strut", 3},
    {"SKANDER[[TM]] GAS-CHARGED LIFT SUPPORT", "gas spring", "Skander Gas-Charged Lift Support",
     11},
    {"FENDRA BEARING PLATE", "bearing plate", "Fendra Mounting Kit", 9},
    {"KELVRA[[TM]] TRUCK SHOCK ABSORBERS", "shock", "Kelvra Shock", 0},
    {"KELVRA[[TM]] PASSENGER CAR SHOCK ABSORBERS", "shock", "Kelvra Shock", 0},
    {"KELVRA[[TM]] STRUTS", "strut", "Kelvra Strut", 0},
    {"KELVRA[[TM]] CARTRIDGES", "cartridge", "Kelvra Cartridge", 0},
    {"REPLACEMENT MOUNTING PARTS", "mounting parts", "Mounting Parts", 14},
    {"ELECTRONIC AIR SUPPLY SYSTEM", "electronic air supply system", "Electronic Air Supply System",
     14},
    {"ADAPTOR KITS", "adaptor kits", "Adaptor Kit", 14},
    {"KESTRIN SHOCK ABSORBERS", "shock", "Kestrin Shock", 5},
    {"KESTRIN CARTRIDGES", "cartridge", "Kestrin Cartridge", 5},
    {"KESTRIN STRUTS", "strut", "Kestrin Strut", 5},
    {"KESTRIN LEVELERS", "leveler", "Kestrin Leveler", 5},
    {"KESTRIN VORSETT", "shock", "Kestrin Vorsett Shock", 5},
    {"KESTRIN CONVERSION KIT", "conversion kit", "Kestrin Conversion Kit", 14},
    {"NIMBRAL[[(REG)]] SHOCKS", "air shock", "Nimbral Adjustable Shock", 7},
    {"PARTS PACKAGE", "parts package", "Parts Package", 14},
    {"RETRO-FIT KIT", "retro-fit kit", "Retro-Fit Kit", 14},
    {"LUMIVAL[[(REG)]] EURO SHOCK ABSORBERS", "shock", "Lumival Euro Shock", 1},
    {"LUMIVAL[[(REG)]] EURO CARTRIDGES", "cartridge", "Lumival Euro Cartridge", 1},
    {"LUMIVAL[[(REG)]] EURO STRUTS", "strut", "Lumival Euro Strut", 1},
    {"PORTLEX-STEERING STABILIZERS", "stabilizer/damper", "Portlex Steering Stabilizer Kit", 12},
    {"GALLOR[[TM]] BOOT KIT", "boot kit", "Boot Kit", 14},
    {"STEERING STABILIZERS[[NULL]]", "stabilizer/damper", "Steering Stabilizer Cylinder", 13},
    {"RACING SHOCK ABSORBERS, QRS-5100 SERIES", "shock", "Racing Shock", 14},
    {"RACING SHOCK ABSORBERS, QRS-5400 SERIES", "shock", "Racing Shock", 14},
}};

} // namespace

// The position is the meaning: ProductLine::category indexes this array, so reordering it relabels
// lines. "KESTRIN STRUTS" has 5 and gets "KESTRIN", while "KESTRIN CONVERSION KIT" has 14 and gets
// "MISC".
const std::array<const char*, 15> categoryNames = {
    "KELVRA",   "LUMIVAL",  "GAS-PORTLEX",  "QUENTAR PLUS", "VORSETT",
    "KESTRIN",  "TARVELLO", "NIMBRAL",      "TORVAX",       "Mounting Kit",
    "Boot Kit", "",         "Complete Kit", "Cylinder",     "MISC",
};

ProductLine::~ProductLine() = default;

// The headings are C strings measured up to their terminator here, so neither may be null.
bool ProductLineHeadingOrder::operator()(const ProductLine& a, const ProductLine& b) const {
    return CompareHeadings(a.heading, b.heading) < 0;
}

// This overload and the next let the set search by text directly. Both directions are needed,
// because a heading matches when neither side sorts before the other.
bool ProductLineHeadingOrder::operator()(const ProductLine& a, std::string_view b) const {
    return CompareHeadings(a.heading, b) < 0;
}

bool ProductLineHeadingOrder::operator()(std::string_view a, const ProductLine& b) const {
    return CompareHeadings(a, b.heading) < 0;
}

// Only the heading decides a duplicate: a line with a known heading but another noun or category
// is refused, and the first one stays. The copy holds the same text pointers, so the texts must
// outlive the set.
bool ProductLineSet::Insert(const ProductLine& line) {
    return lines_.insert(line).second;
}

// Headings are unique in the set, so a wrong noun ends the search: "KESTRIN STRUTS" with "shock"
// gives null, as its noun is "strut". The nouns are compared by content, not by pointer.
const ProductLine* ProductLineSet::Find(std::string_view heading,
                                        std::string_view genericNoun) const {
    const ProductLine* line = FindHeading(heading);
    if (line == nullptr || genericNoun != line->genericNoun)
        return nullptr;
    return line;
}

// The pointer leads into the set's own node, so later insertions leave it valid; it ends with the
// set.
const ProductLine* ProductLineSet::FindHeading(std::string_view heading) const {
    const auto found = lines_.find(heading);
    return found == lines_.end() ? nullptr : &*found;
}

std::span<const ProductLine> StandardProductLines() {
    return kProductLines;
}

} // namespace tarq
