#pragma once

// The print header block at the top of every printed page: the user's name, address and
// phone, each line centred.

#include "app/user_settings.h"
#include "page/text_element.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarq {

// The text style of the blocks at the top of a printed page, the header and the date and time
// block beside it: the 9-point face of the font table, its leading, and a wrap width no line
// reaches.
inline constexpr int kPrintBlockFont = 12;
inline constexpr std::int32_t kPrintBlockLeading = 368650;
inline constexpr std::int32_t kPrintBlockWidth = 18022400;

// The state or province and the zip as the header prints them. A stored text with a blank is
// split at its first blank: the state, two blanks and the zip, or the zip alone when there is
// no state. Without a blank a text longer than 3 characters prints as its first 2, a blank
// and the rest.
std::string PrintedStateZip(const std::string& stateZip);

// Up to three lines: the name; the address and the city (separated by two blanks, an en dash
// and two blanks when both are given), then ", " and the state and zip when that line is not
// empty and the stored text is longer than 1 character; the phone. Empty texts give no line.
std::vector<std::string> PrintHeaderLines(const UserInfo& info);

// Sets the lines into `block`, each centred on x = 0, in the 9-point face of the font table.
void BuildPrintHeader(const UserInfo& info, TextElement& block);

} // namespace tarq
