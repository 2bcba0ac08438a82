/*
 * Tests run texts from their packed words up to drawing: how copies share the words, how DrawRuns
 * turns them into RenderText calls, and how TextElement measures, copies and draws them.
 * RunRecorder takes the place of a real renderer and keeps each text call for comparison. The
 * tests that need glyph metrics use a fixture that loads the synthetic fonts first, and they fill
 * a TextElement from a StyledText block through SetText.
 */
#include "page/fonts.h"
#include "page/renderer.h"
#include "page/run_text.h"
#include "page/styled_text.h"
#include "page/text_element.h"
#include "tests/page/synthetic_fonts.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace tarq {
namespace {

using testing::kGlyphAdvance;
using testing::kGlyphHeight;
using testing::kGlyphInset;

// Records the text runs it is asked to draw; the other slots are not used by run texts.
class RunRecorder : public Renderer {
public:
    struct Call {
        std::int32_t x, y;
        std::uint32_t header;
        std::vector<std::uint32_t> characters;
        friend bool operator==(const Call&, const Call&) = default;
    };

    // The visible area is set far larger than the texts drawn here, so nothing is skipped unless a
    // test narrows it with SetVisible.
    RunRecorder() : Renderer(96, 96) { SetVisible({-100000000, -100000000, 100000000, 100000000}); }

    PageColour SetTextColor(PageColour colour) override { return colour; }
    void RenderRule(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                    PageColour) override {}
    void RenderRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                    std::int32_t, PageColour) override {}
    void RenderLineArt(std::int32_t, std::int32_t, const char*, const float*,
                       const PageRect*) override {}
    void RenderText(std::int32_t x, std::int32_t y, std::uint32_t header,
                    const std::uint32_t* characters) override {
        // The characters are copied out of the run words, so the recorded calls can be compared by
        // value and do not depend on the text staying alive.
        calls.push_back({x, y, header, {characters, characters + RunFurtherCount(header)}});
    }

    std::vector<Call> calls;
};

TEST(RunTextTest, CopiesShareTheWordsAndTheLastHolderFreesThem) {
    const std::uint32_t words[] = {kRunLast | 'A'};
    // The optional lets the test end this holder with reset() while the copy lives on.
    std::optional<RunText> first(RunText{words});
    EXPECT_EQ(first->ReferenceCount(), 1u);
    EXPECT_EQ(first->Words()[-1], 1u); // the count word stands before the first run word

    RunText copy = *first;
    EXPECT_EQ(copy.Words(), first->Words());
    EXPECT_EQ(copy.ReferenceCount(), 2u);

    RunText other{words};
    other = copy; // releases its own words, shares copy's
    EXPECT_EQ(copy.ReferenceCount(), 3u);
    // Assigning an empty text gives up other's share, so the count falls from 3 to 2.
    other = RunText();
    EXPECT_EQ(copy.ReferenceCount(), 2u);

    first.reset();
    EXPECT_EQ(copy.ReferenceCount(), 1u);
    EXPECT_EQ(copy.Span()[0], kRunLast | 'A');

    RunText moved = std::move(copy);
    // The move hands over the share and leaves the source empty, which is why the count stays 1
    // instead of rising to 2.
    EXPECT_FALSE(copy);
    EXPECT_EQ(moved.ReferenceCount(), 1u);
    EXPECT_FALSE(RunText(std::span<const std::uint32_t>{}));
}

TEST(DrawRunsTest, PlacesEachRunFromItsXAndYWords) {
    // "AB" at the origin, "C" 5000 to the right on the same baseline, "DE" on a lower line
    // back at x 0.
    const std::uint32_t words[] = {
        MakeRunHeader(4, 1, 'A'),
        MakeCharWord(980, 'B'),
        MakeRunHeader(4, 0, 'C') | kRunHasX,
        5000,
        MakeRunHeader(3, 1, 'D') | kRunHasY | kRunLast,
        491520,
        MakeCharWord(1000, 'E'),
    };
    const RunText text{words};
    RunRecorder recorder;
    recorder.DrawRuns(100, 200, text.Words());
    // Run positions are relative to the drawing origin: 100 + 5000 = 5100 and 200 + 491520 =
    // 491720. "C" has no y word and stays on 200; "DE" has no x word and returns to 100. The
    // headers arrive without the x, y and last flags.
    const std::vector<RunRecorder::Call> expected = {
        {100, 200, MakeRunHeader(4, 1, 'A'), {MakeCharWord(980, 'B')}},
        {5100, 200, MakeRunHeader(4, 0, 'C'), {}},
        {100, 491720, MakeRunHeader(3, 1, 'D'), {MakeCharWord(1000, 'E')}},
    };
    EXPECT_EQ(recorder.calls, expected);
}

TEST(DrawRunsTest, StepsOverScaleControlWordsAndStopsAtAnEndingOne) {
    const std::uint32_t words[] = {
        MakeRunHeader(4, 0, 'A'),
        kControlWord | 9000,
        MakeRunHeader(4, 0, 'B') | kRunHasX,
        7,
        kControlWord | kControlEnd,
        MakeRunHeader(4, 0, 'C') | kRunLast,
    };
    RunRecorder recorder;
    // The temporary RunText lives until the end of this statement, so its words stay valid for the
    // whole call.
    recorder.DrawRuns(0, 0, RunText{words}.Words());
    // The end word stops the walk before "C", although no run before it carries kRunLast.
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[1].x, 7);
    EXPECT_EQ(RunFirstChar(recorder.calls[1].header), 'B');

    recorder.calls.clear();
    recorder.DrawRuns(0, 0, nullptr);
    EXPECT_TRUE(recorder.calls.empty());
}

class TextElementTest : public ::testing::Test {
protected:
    void SetUp() override { testing::LoadSyntheticFonts(); }
};

TEST_F(TextElementTest, ExtentIsTheUnionOfInkBoxesNotAdvances) {
    StyledText block(4, 491520, 0);
    block.AppendText("AB");
    TextElement element;
    element.SetText(block);
    // Font 4 is 200 page units per design unit; "B" stands 1000 - 20 (kerning) after "A".
    const std::int32_t bInk = kGlyphAdvance + testing::kKernAB;
    // In numbers: left 50 * 200 = 10000, top -280000, right (980 + 1000 - 50) * 200 = 386000. The
    // blank margin on either side of the glyphs is left out.
    EXPECT_EQ(element.Extent(), (PageRect{kGlyphInset * 200, -kGlyphHeight * 200,
                                          (bInk + kGlyphAdvance - kGlyphInset) * 200, 0}));
}

TEST_F(TextElementTest, ExtentCoversEveryLineAndTheDescenders) {
    StyledText block(12, 400000, 0);
    block.AppendText("A");
    block.NewLine(1);
    // This puts the second line at x 1000000, so it supplies the right edge, 1000000 + 1950 * 180
    // = 1351000, and the bottom, while the first line supplies the left and top edges.
    block.SetPosition(StyledText::kPositionAbsoluteX, 1000000, 0);
    block.AppendText("gT");
    TextElement element;
    element.SetText(block);
    // Font 12 is 180 units per design unit; the "g" reaches 400 units below the second line.
    EXPECT_EQ(element.Extent(), (PageRect{kGlyphInset * 180, -kGlyphHeight * 180,
                                          1000000 + (2 * kGlyphAdvance - kGlyphInset) * 180,
                                          400000 + testing::kDescender * 180}));
}

TEST_F(TextElementTest, ExtentScalesRunsAfterAWidthControlWord) {
    const std::uint32_t words[] = {
        kControlWord | 5000,
        MakeRunHeader(4, 0, 'A') | kRunLast,
    };
    // The control word 5000 halves the horizontal scale of font 4 from 200 to 100, giving ink from
    // 5000 to 95000; the height keeps the full 200.
    EXPECT_EQ(
        RunTextExtent(RunText{words}.Words()),
        (PageRect{kGlyphInset * 100, -kGlyphHeight * 200, (kGlyphAdvance - kGlyphInset) * 100, 0}));
}

TEST_F(TextElementTest, EmptyBlockGivesNoTextAndAZeroExtent) {
    StyledText block(4, 491520, 0);
    block.AppendText("");
    TextElement element;
    element.SetText(block);
    EXPECT_FALSE(element.HasText());
    EXPECT_EQ(element.Extent(), PageRect{});

    RunRecorder recorder;
    element.Draw({0, 0}, recorder);
    EXPECT_TRUE(recorder.calls.empty());

    // Blanks at break opportunities alone leave nothing to draw either.
    block.AppendTokens("  ");
    element.SetText(block);
    EXPECT_FALSE(element.HasText());
    EXPECT_EQ(element.Extent(), PageRect{});
}

TEST_F(TextElementTest, ExtentOfASingleInklessRunStaysAtItsPosition) {
    StyledText block(4, 491520, 0);
    block.SetPosition(StyledText::kPositionAbsoluteX | StyledText::kPositionAbsoluteY, 3000, 70);
    // AppendChars keeps the blank as a character of a run, unlike AppendTokens, which treats it as
    // a break opportunity. There is a text here, but no ink, so the box has no area and sits at
    // the pen position.
    block.AppendChars(" ");
    TextElement element;
    element.SetText(block);
    EXPECT_EQ(element.Extent(), (PageRect{3000, 70, 3000, 70}));

    // An inkless run adds nothing to the box of the text around it.
    block.AppendChars(" ");
    // SetText has reset the pen, so the new blank starts at 0 and is 100000 wide in font 4. The
    // font change prevents kerning, and "A" starts at exactly 100000; the left edge is its ink,
    // not the blank.
    block.SetFont(12);
    block.AppendChars("A");
    element.SetText(block);
    EXPECT_EQ(element.Extent(), (PageRect{100000 + kGlyphInset * 180, -kGlyphHeight * 180,
                                          100000 + (kGlyphAdvance - kGlyphInset) * 180, 0}));
}

TEST_F(TextElementTest, InklessGlyphsInsideARunAddNothingToItsInk) {
    // Font 4 is 200 page units per design unit; "A" inks from 50 to 950 units along its advance,
    // a blank not at all, and the blank before "A" is kerned by -40.
    constexpr std::int32_t kAfterBlank = testing::kBlankAdvance + testing::kKernBlankA;
    // Gives the ink box of an "A" that starts offset design units into the run.
    const auto inkOfA = [](std::int32_t offset) {
        return PageRect{(offset + kGlyphInset) * 200, -kGlyphHeight * 200,
                        (offset + kGlyphAdvance - kGlyphInset) * 200, 0};
    };
    // A blank is 500 units wide, so "A" after one blank starts at 500 - 40 = 460 and after three
    // at 2 * 500 + 460 = 1460. In "A  A" the second "A" starts at 1000 + 1000 - 40 = 1960, and its
    // ink ends at (1960 + 950) * 200 = 582000.
    const struct {
        const char* text;
        PageRect extent;
    } cases[] = {
        {" A", inkOfA(kAfterBlank)},
        {"A ", inkOfA(0)},
        {" A ", inkOfA(kAfterBlank)},
        {"   A", inkOfA(2 * testing::kBlankAdvance + kAfterBlank)},
        {"A  A", PageRect{inkOfA(0).left, inkOfA(0).top,
                          inkOfA(kGlyphAdvance + 2 * testing::kBlankAdvance - 40).right, 0}},
    };
    for (const auto& c : cases) {
        StyledText block(4, 491520, 0);
        block.AppendChars(c.text);
        TextElement element;
        element.SetText(block);
        // A single run without position words takes one word per character, the first being the
        // header, so this size shows that the blanks were kept in the run.
        ASSERT_EQ(element.Text().Size(), std::string_view(c.text).size()) << c.text;
        EXPECT_EQ(element.Extent(), c.extent) << '"' << c.text << '"';
    }
}

TEST_F(TextElementTest, CopyStaysDrawableAfterTheOriginalIsGone) {
    StyledText block(4, 491520, 0);
    block.AppendText("AB");
    auto original = std::make_unique<TextElement>();
    original->SetText(block);
    // Copying the element shares the words instead of duplicating them, so the original can go
    // without taking them along.
    TextElement copy = *original;
    EXPECT_EQ(copy.Text().ReferenceCount(), 2u);
    original.reset();
    EXPECT_EQ(copy.Text().ReferenceCount(), 1u);

    RunRecorder recorder;
    copy.Draw({300, 400}, recorder);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].x, 300);
    EXPECT_EQ(recorder.calls[0].y, 400);
}

TEST_F(TextElementTest, DrawSkipsTextOutsideTheVisibleBand) {
    StyledText block(4, 491520, 0);
    block.AppendText("AB");
    TextElement element;
    element.SetText(block);
    RunRecorder recorder;
    // The ink stands 280000 units above the baseline and none below it.
    recorder.SetVisible({0, 0, 1000000, 1000000});
    // Ink that only touches the area's edge is not drawn. Here its bottom lies at 0; the next call
    // puts its top at 1280000 - 280000 = 1000000, and the third its right edge at -386000 + 386000
    // = 0.
    element.Draw({0, 0}, recorder);
    element.Draw({0, 1280000}, recorder);
    element.Draw({-386000, 500000}, recorder);
    EXPECT_TRUE(recorder.calls.empty());
    // One unit further in at the top, and then at the bottom, is enough for the text to be drawn.
    element.Draw({0, 1}, recorder);
    element.Draw({0, 1279999}, recorder);
    EXPECT_EQ(recorder.calls.size(), 2u);
}

TEST_F(TextElementTest, SetTextReplacesTheOldTextAndEndsTheOpenLine) {
    StyledText block(4, 491520, 0);
    block.AppendText("A");
    TextElement element;
    element.SetText(block);
    // A second holder keeps the old words alive, so the count can show the element letting go of
    // them when it gets its next text.
    const RunText first = element.Text();
    EXPECT_EQ(first.ReferenceCount(), 2u);

    block.AppendText("B");
    element.SetText(block);
    EXPECT_EQ(first.ReferenceCount(), 1u);
    EXPECT_TRUE(block.IsAtLineStart());
    EXPECT_EQ(block.GetX(), 0);
    EXPECT_EQ(block.GetY(), 0);
    // The first SetText finished the block, so the second text holds "B" alone and not "AB".
    EXPECT_EQ(RunFirstChar(element.Text().Words()[0]), 'B');
}

} // namespace
} // namespace tarq
