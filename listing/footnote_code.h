#pragma once

// The code and sort key that a footnote token stands for. Tokens are the references written in
// listings and in the parts list: a letter followed by a number code ("f7", "f12a", "f0Q3"),
// or one of the fixed symbol tokens ("fDOT_ONE", "fSQ.99.SQ", ...).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarq {

struct FootnoteCode {
    // The code without the token's first character, or a symbol's dingbat letters.
    std::string code;
    // Number codes sort by their leading digits; symbols and "0Q" codes from 10000 to 10070.
    std::int32_t sortKey = 0;
    // Where the printed form starts in `code`: 1 for "0Q" codes (shown as "Q3"), else 0.
    std::size_t shownStart = 0;
    // Symbol codes are drawn in the dingbat font.
    bool symbol = false;
};

// Reads one token. False when the token is shorter than two characters, is a malformed "0Q"
// code (a code starting with "0" must be "0Q" and one digit), or is no known symbol token.
bool ParseFootnoteToken(std::string_view token, FootnoteCode& result);

} // namespace tarq
