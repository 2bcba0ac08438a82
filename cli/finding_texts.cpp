/*
 * Builds the two finding sentences that need a number, a name or a reason put in; neither states a
 * severity or ends in a line break.
 */
#include "cli/finding_texts.h"

namespace tarq::cli {

std::string UnshownGroupText(int number) {
    return "group " + std::to_string(number) +
           " is never shown: the lookup offers groups 0 Passenger Cars, 1 Light Trucks and 2 "
           "Recreational Vehicles";
}

std::string RefusedArtText(std::string_view art, std::string_view reason) {
    return "the art reader refuses " + std::string(art) + ": " + std::string(reason) +
           "; the chassis diagram shows as a placeholder";
}

} // namespace tarq::cli
