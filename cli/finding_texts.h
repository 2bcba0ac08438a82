#pragma once

// The texts of the findings that both the source lint (naming a file and line) and `tarq
// check` of a catalogue file (naming the group, make and model, or the art section) report, so
// that an author reads the same words whichever was checked.

#include <string>
#include <string_view>

namespace tarq::cli {

// The group numbers the lookup has a button for: 0 to this.
inline constexpr int kLastShownGroup = 2;

// A group whose number the lookup has no button for.
std::string UnshownGroupText(int number);

// Art that the art reader refuses, `art` naming where it came from.
std::string RefusedArtText(std::string_view art, std::string_view reason);

// A listing text in which the lookup finds no listing element.
inline constexpr std::string_view kNoListingText =
    "no listing the lookup can find: each listing starts <listing dates=\"...\" (one blank "
    "before dates=)";

} // namespace tarq::cli
