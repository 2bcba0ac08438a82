#include "page/fonts.h"
#include "page/page_units.h"
#include "page/run_text.h"
#include "page/styled_text.h"
#include "page/text_element.h"
#include "tests/page/run_text_dump.h"
#include "tests/page/synthetic_fonts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace tarq {
namespace {

using testing::DumpRuns;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::RunCharacters;

constexpr std::int32_t kLeading = 491520; // 12 pt
constexpr std::int32_t kWide = 100000000;
// Font 4 sets a 1000-unit glyph 200000 page units wide, a blank 100000, a hyphen 120000.
constexpr std::int32_t kGlyph = 200000;

class StyledTextTest : public ::testing::Test {
protected:
    void SetUp() override { testing::LoadSyntheticFonts(); }

    // The block as SetText finishes it.
    static RunText Finish(StyledText& block) {
        TextElement element;
        element.SetText(block);
        return element.Text();
    }
};

TEST_F(StyledTextTest, TwoLettersMakeOneRunWithAKernedCharacterWord) {
    StyledText block(4, kLeading, 0);
    block.AppendText("AB");
    const RunText text = block.Finalize();
    ASSERT_TRUE(text);
    EXPECT_EQ(text.ReferenceCount(), 1u);
    // No x or y word: the run starts at the text origin on baseline 0.
    EXPECT_THAT(text.Span(), ElementsAre(kRunLast | 4u << 16 | 1u << 8 | 0x41,
                                         (testing::kGlyphAdvance + testing::kKernAB) * 256 + 0x42));
}

TEST_F(StyledTextTest, RunsHoldAtMost256Characters) {
    StyledText block(4, kLeading, 0);
    block.AppendText(std::string(256, 'x'));
    RunText text = block.Finalize();
    ASSERT_EQ(text.Size(), 256u);
    EXPECT_EQ(text.Span()[0], kRunLast | 4u << 16 | 255u << 8 | 'x');
    // Offsets are cumulative from the run start.
    EXPECT_EQ(text.Span()[1], MakeCharWord(1000, 'x'));
    EXPECT_EQ(text.Span()[255], MakeCharWord(255000, 'x'));

    block.AppendText(std::string(257, 'x'));
    text = block.Finalize();
    ASSERT_EQ(text.Size(), 256u + 2u);
    EXPECT_EQ(text.Span()[0], 4u << 16 | 255u << 8 | 'x');
    EXPECT_EQ(text.Span()[256], kRunLast | kRunHasX | 4u << 16 | 'x');
    EXPECT_EQ(text.Span()[257], static_cast<std::uint32_t>(256 * kGlyph));
}

TEST_F(StyledTextTest, LongTextsAreKernedWhereTheyAreSplitIntoRuns) {
    // Characters 256 and 257 are the kerned pair "A", "V".
    const std::string text = std::string(255, 'x') + "AV" + std::string(43, 'x');
    StyledText block(4, kLeading, 0);
    block.AppendText(text);
    EXPECT_THAT(DumpRuns(Finish(block)),
                ElementsAre(::testing::StartsWith("font 4 (0, 0) \"xxx"),
                            ::testing::StartsWith("font 4 (51170000, 0) \"Vxxx")));
    EXPECT_EQ(block.GetX(), 0);
}

TEST_F(StyledTextTest, YWordOnlyWhereTheBaselineChanges) {
    StyledText block(4, kLeading, 0);
    block.SetPosition(StyledText::kPositionAbsoluteY, 0, 100);
    block.AppendText("A");
    block.NewLine(0);
    block.AppendText("B"); // same baseline, same x: neither word
    block.NewLine(1);
    block.AppendText("C");
    const RunText text = block.Finalize();
    EXPECT_THAT(text.Span(), ElementsAre(kRunHasY | 4u << 16 | 'A', 100u, 4u << 16 | 'B',
                                         kRunLast | kRunHasY | 4u << 16 | 'C', 100u + kLeading));
}

TEST_F(StyledTextTest, AppendsAreKernedOnlyWhereTheyJoin) {
    struct Case {
        const char* what;
        void (*between)(StyledText&);
        std::int32_t vX;
    };
    const Case cases[] = {
        {"nothing in between", [](StyledText&) {}, (1000 + testing::kKernAV) * 200},
        {"a pen move of 0", [](StyledText& b) { b.SetPosition(0, 0, 0); },
         (1000 + testing::kKernAV) * 200},
        {"a pen move", [](StyledText& b) { b.SetPosition(0, 10, 0); }, kGlyph + 10},
        {"another font", [](StyledText& b) { b.SetFont(2); }, kGlyph},
        {"a piece on the same baseline",
         [](StyledText& b) {
             b.NewLine(0);
             b.SetPosition(StyledText::kPositionAbsoluteX, kGlyph, 0);
         },
         kGlyph},
    };
    for (const Case& c : cases) {
        StyledText block(4, kLeading, 0);
        block.AppendText("A");
        c.between(block);
        block.AppendText("V");
        const std::vector<std::string> runs = DumpRuns(Finish(block));
        ASSERT_EQ(runs.size(), 2u) << c.what;
        EXPECT_THAT(runs[1], ::testing::HasSubstr("(" + std::to_string(c.vX) + ", 0)")) << c.what;
    }
}

struct WrapCase {
    const char* text;
    std::int32_t width;
    std::vector<std::string> runs;
};

TEST_F(StyledTextTest, WrapsGreedilyAtBlanksAndHyphens) {
    const WrapCase cases[] = {
        {"aaa bbb ccc",
         1000000,
         {"font 4 (0, 0) \"aaa\" [1000 2000]", "font 4 (0, 491520) \"bbb\" [1000 2000]",
          "font 4 (0, 983040) \"ccc\" [1000 2000]"}},
        // Blanks leave gaps between runs; they are never runs of their own.
        {"aa bb", kWide, {"font 4 (0, 0) \"aa\" [1000]", "font 4 (500000, 0) \"bb\" [1000]"}},
        // The hyphen stays at the end of the broken line.
        {"aaa-bbb",
         1000000,
         {"font 4 (0, 0) \"aaa-\" [1000 2000 3000]", "font 4 (0, 491520) \"bbb\" [1000 2000]"}},
        {"aa-bb", kWide, {"font 4 (0, 0) \"aa-\" [1000 2000]", "font 4 (520000, 0) \"bb\" [1000]"}},
        // Two blanks are one break: the next line does not start with a blank.
        {"aaa  bbb",
         1000000,
         {"font 4 (0, 0) \"aaa\" [1000 2000]", "font 4 (0, 491520) \"bbb\" [1000 2000]"}},
        {"aa  bb", kWide, {"font 4 (0, 0) \"aa\" [1000]", "font 4 (600000, 0) \"bb\" [1000]"}},
        // A leading blank is dropped but keeps its width; "A" is kerned against it.
        {" Ab", kWide, {"font 4 (92000, 0) \"Ab\" [1000]"}},
        // A blank past the width right after another blank does not wrap by itself; the
        // word after both moves to the next line at the indent.
        {"aaaaa  b",
         1000000,
         {"font 4 (0, 0) \"aaaaa\" [1000 2000 3000 4000]", "font 4 (0, 491520) \"b\" []"}},
        // "A" is kerned against the blank before it; moved to the next line it still starts
        // exactly at the indent.
        {"aaaa Ab",
         1000000,
         {"font 4 (0, 0) \"aaaa\" [1000 2000 3000]", "font 4 (0, 491520) \"Ab\" [1000]"}},
        // A word longer than the line with no break before it overflows.
        {"aaaaaaaa bb",
         1000000,
         {"font 4 (0, 0) \"aaaaaaaa\" [1000 2000 3000 4000 5000 6000 7000]",
          "font 4 (0, 491520) \"bb\" [1000]"}},
        // Width 0: the block never wraps.
        {"aaa bbb",
         0,
         {"font 4 (0, 0) \"aaa\" [1000 2000]", "font 4 (700000, 0) \"bbb\" [1000 2000]"}},
    };
    for (const WrapCase& c : cases) {
        StyledText block(4, kLeading, c.width);
        block.AppendTokens(c.text);
        EXPECT_THAT(DumpRuns(Finish(block)), ElementsAreArray(c.runs)) << c.text;
    }
}

TEST_F(StyledTextTest, BlanksAtALineEndLeaveNoRunsBehind) {
    StyledText block(4, kLeading, kWide);
    block.AppendTokens("ab  ");
    block.NewLine(1);
    block.AppendTokens(" cd -");
    EXPECT_THAT(DumpRuns(Finish(block)),
                ElementsAre("font 4 (0, 0) \"ab\" [1000]", "font 4 (100000, 491520) \"cd\" [1000]",
                            "font 4 (600000, 491520) \"-\" []"));
}

TEST_F(StyledTextTest, BlocksBuiltWhileOthersAreOpenKeepTheirOwnWords) {
    // Blocks of one thread share word buffers once they are done with them: a block built and
    // destroyed while another is open, or a long one before, must leave the open one's text
    // as a block built alone gives it.
    const auto alone = [](const char* text, std::int32_t width) {
        StyledText block(4, kLeading, width);
        block.AppendTokens(text);
        return DumpRuns(Finish(block));
    };
    const std::vector<std::string> outer = alone("aaa bbb ccc", 1000000);
    const std::vector<std::string> inner = alone("dd-ee ff", 900000);
    {
        StyledText longBlock(4, kLeading, 0);
        longBlock.AppendText(std::string(3000, 'x'));
    }
    StyledText block(4, kLeading, 1000000);
    block.AppendTokens("aaa bbb");
    {
        StyledText nested(4, kLeading, 900000);
        nested.AppendTokens("dd-ee ff");
        EXPECT_THAT(DumpRuns(Finish(nested)), ElementsAreArray(inner));
    }
    block.AppendTokens(" ccc");
    EXPECT_THAT(DumpRuns(Finish(block)), ElementsAreArray(outer));
    // The finished block starts afresh with the same settings.
    block.SetWidth(900000);
    block.AppendTokens("dd-ee ff");
    EXPECT_THAT(DumpRuns(Finish(block)), ElementsAreArray(inner));
}

TEST_F(StyledTextTest, AddBreakReportsTheLinesItBroke) {
    StyledText block(4, kLeading, 1000000);
    block.AppendText("aaa");
    EXPECT_EQ(block.AddBreak(' '), 0);
    block.AppendText("bbb");
    EXPECT_EQ(block.AddBreak(' '), 1);
    EXPECT_EQ(block.GetY(), kLeading);
    EXPECT_EQ(block.GetX(), 3 * kGlyph + 100000);
    EXPECT_EQ(block.AddBreak(-1), 0);
}

TEST_F(StyledTextTest, ContinuationLinesStartAtAHangingIndent) {
    // A footnote: the code ends at 20 pt, the note starts at 29 pt, and so does every
    // continuation line.
    StyledText block(11, 368650, 3000000);
    block.AppendChars("12");
    block.AlignTab('l', 819200);
    block.SetPosition(StyledText::kPositionAbsoluteX | StyledText::kPositionSetIndent, 1187840, 0);
    block.SetFont(12);
    block.AppendTokens("aaaa bbbb cccc dddd");
    EXPECT_THAT(DumpRuns(Finish(block)),
                ElementsAre("font 11 (459200, 0) \"12\" [1000]",
                            "font 12 (1187840, 0) \"aaaa\" [1000 2000 3000]",
                            "font 12 (1997840, 0) \"bbbb\" [1000 2000 3000]",
                            "font 12 (1187840, 368650) \"cccc\" [1000 2000 3000]",
                            "font 12 (1997840, 368650) \"dddd\" [1000 2000 3000]"));
}

TEST_F(StyledTextTest, AlignTabKinds) {
    struct Case {
        char kind;
        std::int32_t position;
        std::int32_t runX;
        std::int32_t penX;
    };
    // "ABC" is 596000 wide (the pair "A", "B" is kerned by 20 units).
    constexpr std::int32_t kAbc = 596000;
    const Case cases[] = {
        {'l', Points(100), Points(100) - kAbc, Points(100)},
        {'c', Points(220), Points(220) - kAbc / 2, Points(220) + kAbc / 2},
        {'r', Points(50), Points(50), Points(50) + kAbc},
        {'x', Points(50), 0, kAbc},
    };
    for (const Case& c : cases) {
        StyledText block(3, kLeading, Points(440));
        block.AppendText("ABC");
        block.AlignTab(c.kind, c.position);
        EXPECT_EQ(block.GetX(), c.penX) << c.kind;
        const std::vector<std::string> runs = DumpRuns(Finish(block));
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_THAT(runs[0], ::testing::StartsWith("font 3 (" + std::to_string(c.runX) + ", 0)"))
            << c.kind;
    }
}

TEST_F(StyledTextTest, AlignTabCarriesAnIndentSetOnTheLine) {
    StyledText block(3, kLeading, Points(440));
    block.SetPosition(StyledText::kPositionSetIndent, Points(10), 0);
    block.AppendText("ABC");
    block.AlignTab('l', Points(100));
    // "ABC" is 596000 wide: the line moved by 100 pt - (10 pt + 596000), and so did the indent.
    const std::int32_t shift = Points(100) - (Points(10) + 596000);
    EXPECT_EQ(block.GetIndent(), Points(10) + shift);
    block.NewLine(1);
    EXPECT_EQ(block.GetX(), Points(10) + shift);

    // Without the indent flag (cleared by the line end) the indent stays.
    block.AppendText("A");
    block.AlignTab('r', Points(200));
    EXPECT_EQ(block.GetIndent(), Points(10) + shift);
}

TEST_F(StyledTextTest, NewLineZeroPiecesAlignIndependentlyOnOneBaseline) {
    StyledText block(3, kLeading, Points(440));
    block.AppendText("LEFT");
    block.AlignTab('l', Points(100));
    block.NewLine(0);
    block.AppendText("MID");
    block.AlignTab('c', Points(220));
    block.NewLine(0);
    block.AppendText("R");
    block.AlignTab('r', Points(300));
    block.NewLine(1);
    block.AppendText("next");
    EXPECT_THAT(DumpRuns(Finish(block)),
                ElementsAre("font 3 (3296000, 0) \"LEFT\" [1000 2000 3000]",
                            "font 3 (8711200, 0) \"MID\" [1000 2000]",
                            "font 3 (12288000, 0) \"R\" []",
                            "font 3 (0, 491520) \"next\" [1000 2000 3000]"));
}

TEST_F(StyledTextTest, AlignTabOnAnEmptyLineLeavesEarlierLinesAlone) {
    StyledText block(3, kLeading, Points(440));
    block.AppendText("TITLE");
    block.AlignTab('c', Points(220));
    block.NewLine(1);
    block.AlignTab('c', Points(220)); // nothing appended on this line
    block.NewLine(1);
    block.AppendText("x");
    EXPECT_THAT(DumpRuns(Finish(block)),
                ElementsAre("font 3 (8511200, 0) \"TITLE\" [1000 2000 3000 4000]",
                            "font 3 (0, 983040) \"x\" []"));
}

TEST_F(StyledTextTest, NewLineCounts) {
    struct Case {
        int n;
        std::int32_t y;
        std::int32_t x;
    };
    const Case cases[] = {
        {-1, 0, kGlyph}, {0, 0, 0}, {1, kLeading, 0}, {2, 2 * kLeading, 0}, {3, 3 * kLeading, 0},
    };
    for (const Case& c : cases) {
        StyledText block(4, kLeading, 0);
        block.AppendText("A");
        block.NewLine(c.n);
        EXPECT_EQ(block.GetY(), c.y) << c.n;
        EXPECT_EQ(block.GetX(), c.x) << c.n;
        EXPECT_EQ(block.IsAtLineStart(), c.n >= 0) << c.n;
    }

    // Two line ends in a row leave one empty line, as NewLine(2) does.
    StyledText twice(4, kLeading, 0);
    twice.AppendText("A");
    twice.NewLine(1);
    twice.NewLine(1);
    EXPECT_EQ(twice.GetY(), 2 * kLeading);
}

TEST_F(StyledTextTest, SetPositionMovesThePenAndKeepsTheLastingFlags) {
    StyledText block(4, kLeading, 0);
    EXPECT_EQ(block.SetPosition(0, 1000, 5), StyledText::kPositionNewLine);
    EXPECT_EQ(block.GetX(), 1000);
    EXPECT_EQ(block.GetY(), 5);
    block.SetPosition(StyledText::kPositionAbsoluteX | StyledText::kPositionAbsoluteY, 7, 9);
    EXPECT_EQ(block.GetX(), 7);
    EXPECT_EQ(block.GetY(), 9);

    const std::uint32_t flags =
        block.SetPosition(StyledText::kPositionSetIndent | StyledText::kPositionSuperior, 3, 0);
    EXPECT_EQ(flags, StyledText::kPositionNewLine | StyledText::kPositionSetIndent |
                         StyledText::kPositionSuperior | StyledText::kPositionAbsoluteX |
                         StyledText::kPositionAbsoluteY);
    EXPECT_EQ(block.GetIndent(), 10);

    // An append clears the one-shot bits; a line end clears the indent flag, not the indent.
    block.SetFont(10);
    block.AppendText("1");
    EXPECT_EQ(block.GetFlags(), StyledText::kPositionSetIndent | StyledText::kPositionSuperior);
    block.NewLine(1);
    EXPECT_EQ(block.GetFlags(), StyledText::kPositionNewLine | StyledText::kPositionSuperior);
    EXPECT_EQ(block.GetX(), 10);
    EXPECT_EQ(block.GetIndent(), 10);

    // Finalize resets the pen, the indent and the flags but keeps font, leading and width.
    block.Finalize();
    EXPECT_EQ(block.GetFlags(), StyledText::kPositionNewLine);
    EXPECT_EQ(block.GetX(), 0);
    EXPECT_EQ(block.GetY(), 0);
    EXPECT_EQ(block.GetIndent(), 0);
    EXPECT_EQ(block.GetFont(), 10);
    EXPECT_EQ(block.GetLeading(), kLeading);
}

TEST_F(StyledTextTest, SuperiorTextIsRaisedAndSetSmaller) {
    // A footnote reference after a part number: font 9 is the superior variant of font 3.
    const FontEntry& superior = GetFontEntry(9);
    ASSERT_EQ(superior.horizontalSize, 130);
    ASSERT_EQ(superior.verticalSize, 120);
    StyledText block(3, kLeading, Points(800));
    block.AppendText("12");
    block.SetFont(9);
    block.SetPosition(StyledText::kPositionSuperior, 20480, 0);
    block.AppendText("7");
    EXPECT_EQ(block.GetX(), 2 * kGlyph + 20480 + superior.SuperiorDx() + 1000 * 130);
    EXPECT_EQ(block.GetY(), 0);
    EXPECT_THAT(DumpRuns(Finish(block)),
                ElementsAre("font 3 (0, 0) \"12\" [1000]",
                            "font 9 (" +
                                std::to_string(2 * kGlyph + 20480 + superior.SuperiorDx()) + ", " +
                                std::to_string(superior.SuperiorDy()) + ") \"7\" []"));
    EXPECT_LT(superior.SuperiorDy(), 0);
}

TEST_F(StyledTextTest, CommaSpacedTextGetsABlankAfterEachInnerComma) {
    StyledText block(4, kLeading, 0);
    block.AppendChars("OEM ");
    block.AppendCommaSpaced("12,34, 56,,7,");
    EXPECT_EQ(testing::PlainCharacters(Finish(block)), "OEM 12, 34, 56, , 7,");
}

TEST_F(StyledTextTest, PlainBuilderPrintsBracketsLiterally) {
    StyledText block(4, kLeading, 0);
    block.AppendTokens("a[[1/2]]");
    EXPECT_EQ(testing::PlainCharacters(Finish(block)), "a[[1/2]]");
}

TEST_F(StyledTextTest, TextEndsAtItsFirstNul) {
    StyledText block(4, kLeading, 0);
    block.AppendText(std::string_view("ab\0cd", 5));
    block.AppendTokens(std::string_view("e f\0g", 5));
    EXPECT_EQ(testing::PlainCharacters(Finish(block)), "abef");
}

// Font 4 sets 10,737 glyphs within 32-bit page units and no more. A line longer than that is
// laid out with its positions clamped to the page-unit range, the block says so, and the text's
// extent fits no page; the block is sound for the next text.
TEST_F(StyledTextTest, ALineBeyondPageUnitsIsClampedAndMarked) {
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* what;
        std::size_t glyphs;
        char align; // 0: none; else AlignTab at 100 pt
        bool overflows;
        std::int32_t penX;
    };
    const Case cases[] = {
        {"within", 10737, 0, false, 10737 * kGlyph},
        {"one glyph beyond", 10738, 0, true, kMost},
        {"a long title", 60000, 0, true, kMost},
        {"right tab past the end", 10720, 'r', true, kMost},
        {"centred within", 10720, 'c', false, Points(100) + 10720 * kGlyph / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StyledText block(4, kLeading, 0);
        block.AppendText(std::string(c.glyphs, 'x'));
        if (c.align != 0)
            block.AlignTab(c.align, Points(100));
        EXPECT_EQ(block.HasOverflowed(), c.overflows);
        EXPECT_EQ(block.GetX(), c.penX);
        TextElement element;
        element.SetText(block);
        EXPECT_EQ(FitsPageUnits(element.Extent()), !c.overflows);
        EXPECT_FALSE(block.HasOverflowed());

        StyledText fresh(4, kLeading, 0);
        fresh.AppendText("x");
        TextElement expected;
        expected.SetText(fresh);
        block.AppendText("x");
        element.SetText(block);
        EXPECT_EQ(element.Extent(), expected.Extent());
    }
}

// A long unbroken word wraps onto its own line; the pen sums stay exact past 2^31 units in
// the 64-bit sum and only the stored positions are clamped.
TEST_F(StyledTextTest, WrappingALineBeyondPageUnitsStaysDefined) {
    StyledText block(4, kLeading, Points(440));
    block.AppendTokens("a " + std::string(20000, 'x') + " b");
    EXPECT_TRUE(block.HasOverflowed());
    TextElement element;
    element.SetText(block);
    EXPECT_FALSE(FitsPageUnits(element.Extent()));
}

} // namespace
} // namespace tarq
