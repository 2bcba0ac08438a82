#include "page/styled_text.h"
#include "page/text_element.h"
#include "page/token_text.h"
#include "tests/page/run_text_dump.h"
#include "tests/page/synthetic_fonts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace tarq {
namespace {

using testing::DumpRuns;
using ::testing::ElementsAre;
using testing::PlainCharacters;
using testing::RunCharacters;

constexpr std::int32_t kLeading = 450560; // 11 pt
constexpr std::int32_t kWide = 100000000;

class TokenTextTest : public ::testing::Test {
protected:
    void SetUp() override { testing::LoadSyntheticFonts(); }

    static RunText Lay(TokenText& block) {
        TextElement element;
        element.SetText(block);
        return element.Text();
    }
    static std::string Tokens(int font, const std::string& text) {
        TokenText block(font, kLeading, kWide);
        block.AppendTokens(text);
        return RunCharacters(Lay(block));
    }
    static std::string Listing(int font, const std::string& text) {
        TokenText block(font, kLeading, kWide);
        block.AppendListingText(text);
        return RunCharacters(Lay(block));
    }
};

struct TokenCase {
    int font;
    const char* text;
    const char* runs; // font:characters of each run
};

struct LiteralCase {
    int font;
    const char* text;
};

// Fonts: 4 regular and 3 bold, both with the 10 pt dingbat font 5; 7 italic with the italic
// dingbat font 8; 12 regular 9 pt with dingbat font 13.
TEST_F(TokenTextTest, RecognisedTokens) {
    const TokenCase cases[] = {
        {4, "x[[CLOSEQ]]", "4:x|4:\x94"},
        {4, "[[OPENQ]]x", "4:\x93|4:x"},
        {4, "a[[NULL]]b", "4:a|4:b"},
        {4, "2[[inches]]", "4:2|5:9"},
        {3, "2[[inches]]", "3:2|5:0"},
        {4, "[[1/2]]", "4:\xBD"},
        {4, "[[1/4]]", "4:\xBC"},
        {3, "[[3/4]]", "3:\xBE"},
        {4, "[[1/8]]", "5:1"},
        {4, "[[3/8]]", "5:2"},
        {4, "[[5/8]]", "5:3"},
        {4, "[[7/8]]", "5:4"},
        {3, "[[1/8]]", "5:5"},
        {3, "[[5/8]]", "5:7"},
        {3, "[[7/8]]", "5:8"},
        {4, "[[1/16]]", "5:BK"},
        {4, "[[9/16]]", "5:JK"},
        {4, "[[13/16]]", "5:BDK"},
        {3, "[[15/16]]", "5:OSX"},
        {4, "[[1/32]]", "5:BL"},
        {4, "[[11/32]]", "5:BBL"},
        {4, "[[29/32]]", "5:CJL"},
        {3, "[[29/32]]", "5:PWY"},
        {4, "[[31/32]]", "5:DBL"},
        {7, "[[3/32]]", "8:DL"},
        {12, "[[3/8]]", "13:2"},
        // After the dingbat glyphs the text font is back.
        {4, "1[[1/2]]x[[3/16]]y", "4:1|4:\xBD|4:x|5:DK|4:y"},
        {4, "[[1/2]]]", "4:\xBD|4:]"},
    };
    for (const TokenCase& c : cases) {
        EXPECT_EQ(Tokens(c.font, c.text), c.runs) << c.text << " in font " << c.font;
    }
}

TEST_F(TokenTextTest, UnrecognisedTokensPrintLiterally) {
    const LiteralCase cases[] = {
        {4, "[[2/16]]"},
        {4, "[[5/2]]"},
        {4, "[[2/4]]"},
        {4, "[[2/8]]"},
        {4, "[[9/8]]"},
        {4, "[[17/16]]"},
        {4, "[[03/16]]"},
        {4, "[[33/32]]"},
        {4, "[[30/32]]"},
        {4, "[[123/32]]"},
        {4, "[[1/3]]"},
        {4, "[[1/64]]"},
        {4, "[[/16]]"},
        {4, "[[1/16]"},
        {4, "[[1/16]x]"},
        {4, "[[1/2x]]"},
        {4, "[[closeq]]"},
        {4, "[[CLOSEQ"},
        {4, "[x]"},
        {4, "a[[b"},
        {4, "[["},
        {4, "["},
        // Fonts without a dingbat link: 2 (11.5 pt), 0 (the heading face) and the superior
        // variant 9, whose link field holds an offset.
        {2, "[[inches]]"},
        {2, "[[1/8]]"},
        {0, "[[3/16]]"},
        {9, "[[1/8]]"},
    };
    for (const LiteralCase& c : cases) {
        TokenText block(c.font, kLeading, kWide);
        block.AppendTokens(c.text);
        EXPECT_EQ(PlainCharacters(Lay(block)), c.text) << c.text << " in font " << c.font;
    }
    // Half, quarter and three quarters need no dingbat font.
    EXPECT_EQ(Tokens(2, "[[1/2]]"), "2:\xBD");
}

TEST_F(TokenTextTest, TokensBetweenWordsKeepTheirBreaks) {
    TokenText block(4, kLeading, 1900000);
    block.AppendTokens("aaa [[OPENQ]]bb[[CLOSEQ]] cc");
    EXPECT_THAT(DumpRuns(Lay(block)),
                ElementsAre("font 4 (0, 0) \"aaa\" [1000 2000]", "font 4 (700000, 0) \"\x93\" []",
                            "font 4 (900000, 0) \"bb\" [1000]", "font 4 (1300000, 0) \"\x94\" []",
                            "font 4 (0, 450560) \"cc\" [1000]"));
}

TEST_F(TokenTextTest, ListingTextSeparators) {
    const TokenCase cases[] = {
        // "+" between words is a break; next to a blank it disappears.
        {3, "SHOCK+ABSORBER", "3:SHOCK|3:ABSORBER"},
        {3, "A+ B", "3:A|3:B"},
        {3, "A +B", "3:A|3:B"},
        {3, "A + B", "3:A|3:B"},
        {3, "A+", "3:A"},
        // "+-" opens a clause with an em dash; "Exc." clauses are set in the regular weight.
        {3, "FRONT+-Exc. SPORT", "3:FRONT|4:\x97|4:Exc.|4:SPORT"},
        {1, "FRONT+-Exc. SPORT", "1:FRONT|2:\x97|2:Exc.|2:SPORT"},
        {4, "FRONT+-Exc. SPORT", "4:FRONT|4:\x97|4:Exc.|4:SPORT"},
        {3, "FRONT+-Inc.KIT", "3:FRONT|3:\x97|3:Inc.|3:KIT"},
        {3, "FRONT+-Exc.", "3:FRONT|4:\x97|4:Exc."},
        {3, "A+- B", "3:A|3:\x97|3:B"},
        {3, "A+-B", "3:A|3:\x97|3:B"},
        // Hyphen-delimited fractions.
        {3, "2-1/2-", "3:2|3:\xBD"},
        {3, "1-1/4- IN", "3:1|3:\xBC|3:IN"},
        {3, "-3/4-", "3:\xBE"},
        {3, "2-1/3-", "3:2-|3:1/3-"},
        {3, "HEAVY-DUTY", "3:HEAVY-|3:DUTY"},
        // Tokens work as in AppendTokens.
        {3, "2[[1/2]]", "3:2|3:\xBD"},
    };
    for (const TokenCase& c : cases) {
        EXPECT_EQ(Listing(c.font, c.text), c.runs) << c.text << " in font " << c.font;
    }
}

TEST_F(TokenTextTest, ListingClauseLaysOutAsWordBlankDashBlankExcBlankWord) {
    TokenText block(3, kLeading, kWide);
    block.AppendListingText("FRONT+-Exc. SPORT");
    // A glyph is 200000 wide in fonts 3 and 4, a blank 100000.
    EXPECT_THAT(DumpRuns(Lay(block)),
                ElementsAre("font 3 (0, 0) \"FRONT\" [1000 2000 3000 4000]",
                            "font 4 (1100000, 0) \"\x97\" []",
                            "font 4 (1400000, 0) \"Exc.\" [1000 2000 3000]",
                            "font 4 (2300000, 0) \"SPORT\" [1000 2000 3000 4000]"));
    // A fraction follows its number with no gap.
    block.AppendListingText("2-1/2-");
    EXPECT_THAT(DumpRuns(Lay(block)),
                ElementsAre("font 4 (0, 0) \"2\" []", "font 4 (200000, 0) \"\xBD\" []"));
}

} // namespace
} // namespace tarq
