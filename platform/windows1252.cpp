/*
 * Converts between Windows-1252 bytes and Unicode code points, and whole texts to UTF-8. Codes
 * outside the high range equal their code points, so only that range goes through the table, by
 * index one way and by search the other.
 */
#include "platform/windows1252.h"

#include <algorithm>
#include <array>

namespace tarq {
namespace {

// 0x80..0x9F, the only range where Windows-1252 differs from Latin-1.
constexpr std::uint8_t kFirstHighCode = 0x80;
// Five entries, such as 0x0081, map to their own code, so every byte has a code point and converts
// back to itself.
constexpr std::array<char32_t, 32> kHighCodes = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
constexpr char32_t kEndOfHighCodes = kFirstHighCode + kHighCodes.size();

bool IsHighCode(char32_t code) {
    return code >= kFirstHighCode && code < kEndOfHighCodes;
}

// Every code point of the table is below U+10000, so three bytes at most.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

char32_t Windows1252ToUnicode(std::uint8_t code) {
    if (IsHighCode(code))
        return kHighCodes[code - kFirstHighCode];
    return code;
}

std::optional<std::uint8_t> UnicodeToWindows1252(char32_t codePoint) {
    // U+0080 to U+009F must go through the table: U+0081 is found there, while U+0080 is not and
    // gives no byte.
    if (codePoint <= 0xFF && !IsHighCode(codePoint))
        return static_cast<std::uint8_t>(codePoint);
    const auto* found = std::find(kHighCodes.begin(), kHighCodes.end(), codePoint);
    if (found == kHighCodes.end())
        return std::nullopt;
    // U+2022 stands at index 21, which gives 0x95.
    return static_cast<std::uint8_t>(kFirstHighCode + (found - kHighCodes.begin()));
}

std::string Windows1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // The cast matters where char is signed, since bytes from 0x80 up would otherwise be negative.
    for (char c : text)
        AppendUtf8(out, Windows1252ToUnicode(static_cast<std::uint8_t>(c)));
    return out;
}

} // namespace tarq
