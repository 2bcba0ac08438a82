#pragma once

// The small catalogue of the check tests: two groups, three models, listings that compose and
// two that do not, a part whose uses do not combine, and its file cut off inside a listing text.

#include "catalogue/catalog_builder.h"
#include "catalogue/text_char_source.h"

#include <string>
#include <string_view>

namespace tarq::cli::testing {

inline constexpr const char* kHeader =
    "<catalog catalog=\"Test\">\n"
    "<parts_list>\n"
    "<line PD=\"shock\" BL=\"LUMIVAL[[(REG)]] PASSENGER CAR SHOCK ABSORBERS\">\n"
    "<part MG=\"1234\" BC=\"01234567890\" cents=\"2999\"/>\n"
    "<part MG=\"1234A\" BC=\"01234567891\" cents=\"2999\"/>\n"
    "<part MG=\"5678\" BC=\"01234567892\" cents=\"3999\"/>\n"
    "<part MG=\"9000\" BC=\"01234567893\" cents=\"3999\"/>\n"
    "<part MG=\"4444\" cents=\"3999\"/>\n"
    "</line>\n"
    "<line PD=\"strut\" BL=\"KESTRIN STRUTS\">\n"
    "<part MG=\"3333\" BC=\"01234567894\" cents=\"8999\"/>\n"
    "</line>\n"
    "<line PD=\"gas spring\" BL=\"SKANDER[[TM]] GAS-CHARGED LIFT SUPPORT\">\n"
    "<part MG=\"SG7001\" BC=\"01234567895\" cents=\"1999\"/>\n"
    "</line>\n"
    "<line PD=\"stabilizer/damper\" BL=\"PORTLEX-STEERING STABILIZERS\">\n"
    "<part MG=\"SC8001\" BC=\"01234567896\" cents=\"5999\"/>\n"
    "</line>\n"
    "</parts_list>\n"
    "<footnotes>\n<fn ref=\"f1\">Front.</fn>\n</footnotes>\n";

// Alto: both listings compose; 1234 at the front of both, 1234A (a longer number with the
// same digits) at the rear of the older one, 5678 at the rear left and right.
inline constexpr const char* kAltoRide = "<listing dates=\"1999-2003\" d=\"Gas\">\n"
                                         "<a loc=\"FRONT\">\n"
                                         "<p mg=\"1234\"/>\n"
                                         "</a>\n"
                                         "<a loc=\"REAR\" side=\"LEFT\">\n"
                                         "<p mg=\"5678\"/>\n"
                                         "</a>\n"
                                         "<a loc=\"REAR\" side=\"RIGHT\">\n"
                                         "<p mg=\"5678\"/>\n"
                                         "</a>\n"
                                         "</listing>\n"
                                         "<listing dates=\"1995-1998\" d=\"Gas\">\n"
                                         "<a loc=\"FRONT\">\n"
                                         "<p mg=\"1234\"/>\n"
                                         "<p mg=\"1234A\" loc=\"REAR\"/>\n"
                                         "</a>\n"
                                         "</listing>\n";
inline constexpr const char* kAltoLift = "<listing dates=\"1999-2003\" d=\"Hatchback\">\n"
                                         "<a loc=\"Hood\">\n"
                                         "<p mg=\"SG7001\"/>\n"
                                         "</a>\n"
                                         "</listing>\n";
// Brio (a name with an inline fraction, shown as `tarq list` shows it): 3333 at the front left and
// the rear right of one listing, which neither composes (a part on one side only) nor combines into
// one usage entry; the older listing, whose description has "+" separators, names a part the
// catalogue does not have.
inline constexpr const char* kBrioRide = "<listing dates=\"2001\" d=\"Base\">\n"
                                         "<a loc=\"FRONT\">\n"
                                         "<p mg=\"1234\"/>\n"
                                         "</a>\n"
                                         "<a loc=\"FRONT\" side=\"LEFT\">\n"
                                         "<p mg=\"3333\"/>\n"
                                         "</a>\n"
                                         "<a loc=\"REAR\" side=\"RIGHT\">\n"
                                         "<p mg=\"3333\"/>\n"
                                         "</a>\n"
                                         "</listing>\n"
                                         "<listing dates=\"1990-1992\" "
                                         "d=\"Coupe+Convertible+-Exc. Sport &amp; Touring\">\n"
                                         "<a loc=\"FRONT\">\n"
                                         "<p mg=\"9999\"/>\n"
                                         "</a>\n"
                                         "</listing>\n";
inline constexpr const char* kHaulerRide = "<listing dates=\"2004-2006\" d=\"4WD\">\n"
                                           "<a loc=\"FRONT\">\n"
                                           "<p mg=\"1234\"/>\n"
                                           "</a>\n"
                                           "<a loc=\"REAR\">\n"
                                           "<p mg=\"1234\"/>\n"
                                           "</a>\n"
                                           "</listing>\n";
inline constexpr const char* kHaulerSteering = "<listing dates=\"2004-2006\" d=\"4WD\">\n"
                                               "<a>\n"
                                               "<p mg=\"SC8001\"/>\n"
                                               "</a>\n"
                                               "</listing>\n";

// The catalogue: Fendrick Alto and Brio [[1/2]] Ton of Passenger Cars, Marlow Hauler of Light
// Trucks.
CatalogSource Catalogue();

// A catalogue file held in memory whose size is not known, as a stream that cannot tell: a
// listing text cut off by the end of the file is found only when it is read.
class UnsizedTextSource : public TextCharSource {
public:
    explicit UnsizedTextSource(std::string_view text) : TextCharSource(text) { SetSize(-1); }
};

// The test catalogue cut off inside its last listing text, Hauler's steering stabilizers.
std::string TruncatedCatalogue();

} // namespace tarq::cli::testing
