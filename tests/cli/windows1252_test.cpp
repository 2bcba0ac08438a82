#include "cli/windows1252.h"

#include <gtest/gtest.h>

namespace tarq::cli {
namespace {

struct ConversionCase {
    std::string cp1252;
    std::string utf8;
};

TEST(Windows1252ToUtf8, ConvertsEachRangeOfTheCodePage) {
    const ConversionCase cases[] = {
        {"Shock 1/2", "Shock 1/2"}, {"\xBD inch", "\xC2\xBD inch"}, // one half: Latin-1 range
        {"\x97", "\xE2\x80\x94"},                                   // em dash: 0x80..0x9F table
        {"\x80", "\xE2\x82\xAC"},                                   // euro sign
        {"\x81", "\xEF\xBF\xBD"},                                   // undefined in the code page
        {"\xFF", "\xC3\xBF"},       {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const ConversionCase& c : cases)
        EXPECT_EQ(Windows1252ToUtf8(c.cp1252), c.utf8) << c.cp1252;
}

} // namespace
} // namespace tarq::cli
