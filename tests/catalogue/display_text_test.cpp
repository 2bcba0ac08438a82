#include "catalogue/catalog.h"
#include "catalogue/text_char_source.h"

#include <gtest/gtest.h>
#include <sstream>

namespace tarq {
namespace {

struct DisplayCase {
    std::string input;
    std::string expected;
};

class DisplayText : public ::testing::Test {
protected:
    TextCharSource source{""};
    std::ostringstream diagnostics;
    Catalog catalog{&source, &diagnostics};
};

TEST_F(DisplayText, PlainTextReplacesFractionsAndSpaceTokens) {
    const DisplayCase cases[] = {
        {"Shock [[1]] inch", "Shock \xBD inch"},
        {"2[[3]]", "2\xBE"},
        {"1[[1]]-[[3]]", "1\xBD-\xBE"},
        {"1[[1/2]] Ton", "1\xBD Ton"},
        {"[[3/4]]", "\xBE"},
        {"[[1/4]] Ton", "\xBC Ton"},
        {"[[13/16]] bore", "13/16 bore"}, // no sign in the code page: not shown as a half
        {"[[3/8]]", "3/8"},
        {"[[1x]]", "\xBD"},     // not a fraction: judged by its first character
        {"[x[[1]]", "[x[[1]]"}, // the first "[" opens, and it is a single one
        {"a[[S]]b", "a b"},
        {"a [[S]]b", "a b"}, // already ends with a blank
        {"a[[S]] b", "a b"}, // a blank follows
        {"[[S]]b", "b"},     // nothing before it
        {"[[TM]] X", "[[TM]] X"},
        {"x[y]z", "x[y]z"},
        {"[a]] b[[1]]", "[a]] b\xBD"},
        {"a[b", "a[b"},
        {"a[[1", "a[[1"},
    };
    for (const DisplayCase& c : cases)
        EXPECT_EQ(catalog.PlainText(c.input), c.expected) << c.input;
}

TEST_F(DisplayText, PlainTextReturnsUnchangedTextItself) {
    const std::string text = "Front [not a token";
    EXPECT_EQ(catalog.PlainText(text).data(), text.data());
    const std::string changed = "x[[1]]";
    EXPECT_NE(catalog.PlainText(changed).data(), changed.data());
}

// The result of one call may be passed to the next, which overwrites the scratch text.
TEST_F(DisplayText, AcceptsItsOwnScratchText) {
    const std::string_view plain = catalog.PlainText("2WD+-Exc. [[1]]");
    EXPECT_EQ(catalog.ExpandPlusSeparators(plain), "2WD -- Exc. \xBD");
}

TEST_F(DisplayText, ExpandPlusSeparatorsSpacesOutDescriptions) {
    const DisplayCase cases[] = {
        {"2WD+-Exc. Sport", "2WD -- Exc. Sport"},
        {"Front+Rear", "Front Rear"},
        {"Front +Rear", "Front Rear"},
        {"4WD+- Inc. Z71", "4WD -- Inc. Z71"},
        {"+-Exc.Turbo", "-- Exc. Turbo"},
        {"4WD+-Sport", "4WD --Sport"},
        {"X+-Y", "X --Y"},
        {"A+-Exc.", "A --Exc."}, // too close to the end to be looked at
        {"A+B+C", "A B C"},
    };
    for (const DisplayCase& c : cases)
        EXPECT_EQ(catalog.ExpandPlusSeparators(c.input), c.expected) << c.input;
    const std::string plain = "no separators";
    EXPECT_EQ(catalog.ExpandPlusSeparators(plain).data(), plain.data());
}

} // namespace
} // namespace tarq
