/*
 * Turns one footnote token into a code, a sort key and the offset where its printed form starts.
 * The token's second character picks the path: a digit leads to the number codes, anything else to
 * a search of the symbol table. The result is written only on success, so a failed call leaves it
 * as it was.
 */
#include "listing/footnote_code.h"

#include <array>
#include <limits>

namespace tarq {
namespace {

struct SymbolToken {
    std::string_view token;
    std::string_view code;
    std::int32_t sortKey;
};

// Ordered by the token's second character, which is where the lookup starts.
constexpr std::array<SymbolToken, 8> kSymbolTokens{{
    {"fDOT_FOUR", "x", 10000},
    {"fDOT_ONE", "t", 10010},
    {"fDOT_TWO", "tt", 10020},
    {"fEQQ", "y", 10030},
    {"fQQ", "k", 10040},
    {"fSQ", "v", 10050},
    {"fSQ.99.SQ", "v99v", 10060},
    {"fTS01", "ll", 10070},
}};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of the leading decimal digits. Codes are short; an absurdly long run of digits
// saturates instead of overflowing.
std::int32_t LeadingNumber(std::string_view text) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c))
            break;
        value = value * 10 + (c - '0');
        // Checked after each digit, so the 64-bit value never grows past ten times the 32-bit
        // limit plus nine.
        if (value > kMax)
            return static_cast<std::int32_t>(kMax);
    }
    return static_cast<std::int32_t>(value);
}

bool ParseNumberCode(std::string_view token, FootnoteCode& result) {
    const std::string_view code = token.substr(1);
    if (code[0] != '0') {
        result = {std::string(code), LeadingNumber(code), 0, false};
        return true;
    }
    // The size test comes first and keeps the two index reads in range.
    if (code.size() != 3 || code[1] != 'Q' || !IsDigit(code[2]))
        return false;
    // Adds the character's value, not the digit's: for "0Q3", '3' is 51 and the key 10053, between
    // 10050 and 10060.
    result = {std::string(code), 10002 + static_cast<unsigned char>(code[2]), 1, false};
    return true;
}

bool ParseSymbolToken(std::string_view token, FootnoteCode& result) {
    for (const SymbolToken& symbol : kSymbolTokens) {
        // Reading the second character relies on the caller having refused shorter tokens.
        if (symbol.token[1] != token[1] || symbol.token != token)
            continue;
        result = {std::string(symbol.code), symbol.sortKey, 0, true};
        return true;
    }
    return false;
}

} // namespace

bool ParseFootnoteToken(std::string_view token, FootnoteCode& result) {
    if (token.size() < 2)
        return false;
    if (IsDigit(token[1]))
        return ParseNumberCode(token, result);
    return ParseSymbolToken(token, result);
}

} // namespace tarq
