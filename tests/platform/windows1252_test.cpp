#include "platform/windows1252.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace tarq {
namespace {

std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// One code, its code point and the code point's UTF-8 bytes, at the edges of the table.
struct CodeCase {
    std::uint8_t code;
    char32_t unicode;
    std::string utf8;
};

const CodeCase kCodeCases[] = {
    {0x00, 0x0000, std::string(1, '\0')},
    {0x7F, 0x007F, "\x7F"},         // last ASCII code, just below the table
    {0x80, 0x20AC, "\xE2\x82\xAC"}, // euro sign, the table's first entry
    // Undefined in the code page: the C1 control of the same value, as the font layer reads
    // and draws them, never U+FFFD.
    {0x81, 0x0081, "\xC2\x81"},
    {0x8D, 0x008D, "\xC2\x8D"},
    {0x8F, 0x008F, "\xC2\x8F"},
    {0x90, 0x0090, "\xC2\x90"},
    {0x9D, 0x009D, "\xC2\x9D"},
    {0x97, 0x2014, "\xE2\x80\x94"}, // em dash
    {0x9F, 0x0178, "\xC5\xB8"},     // the table's last entry
    // The first code past the table: a bound written `code <= 0xA0` would read past its end.
    {0xA0, 0x00A0, "\xC2\xA0"},
    {0xBD, 0x00BD, "\xC2\xBD"}, // one half: Latin-1 range
    {0xFF, 0x00FF, "\xC3\xBF"},
};

TEST(Windows1252Test, MapsEachEdgeOfTheTableBothWays) {
    for (const CodeCase& c : kCodeCases) {
        SCOPED_TRACE(Hex(c.code));
        EXPECT_EQ(Windows1252ToUnicode(c.code), c.unicode);
        EXPECT_EQ(UnicodeToWindows1252(c.unicode), c.code);
        EXPECT_EQ(Windows1252ToUtf8(std::string(1, static_cast<char>(c.code))), c.utf8);
    }
}

TEST(Windows1252Test, EveryCodeComesBackFromItsCodePoint) {
    for (unsigned code = 0; code <= 0xFF; ++code)
        EXPECT_EQ(UnicodeToWindows1252(Windows1252ToUnicode(static_cast<std::uint8_t>(code))), code)
            << Hex(code);
}

TEST(Windows1252Test, RefusesCodePointsTheCodePageCannotShow) {
    // U+0080 and U+009F are C1 controls whose codes hold the euro sign and Y diaeresis;
    // U+FFFD is no code at all; U+0100 is just past Latin-1.
    for (char32_t codePoint : {0x0080, 0x009F, 0x0100, 0xFFFD, 0x20AD})
        EXPECT_EQ(UnicodeToWindows1252(codePoint), std::nullopt) << Hex(codePoint);
}

struct TextCase {
    std::string cp1252;
    std::string utf8;
};

TEST(Windows1252Test, ConvertsTextCodeByCode) {
    const TextCase cases[] = {
        {"Shock 1/2", "Shock 1/2"},
        {"\xBD inch", "\xC2\xBD inch"},
        {"\x93Pro\x94 \x80", "\xE2\x80\x9CPro\xE2\x80\x9D \xE2\x82\xAC"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"", ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(Windows1252ToUtf8(c.cp1252), c.utf8) << c.cp1252;
}

} // namespace
} // namespace tarq
