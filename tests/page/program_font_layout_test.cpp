// Layout with the program's own fonts: the measured positions must be the faces' advance
// widths and kerning, whatever the faces are.

#include "page/fonts.h"
#include "page/page_units.h"
#include "page/styled_text.h"
#include "page/text_element.h"
#include "page/token_text.h"
#include "platform/freetype/freetype_font_source.h"
#include "platform/testing/scripted_ui.h"
#include "tests/page/run_text_dump.h"

#include <gtest/gtest.h>

namespace tarq {
namespace {

// Loads the fonts before each test into the entries that GetFontEntry returns. The font source is
// local to SetUp and already destroyed when the test body runs, so the loaded entries must not
// depend on it.
class ProgramFontLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::unique_ptr<FontSource> source = CreateFreetypeFontSourceWithBundledFonts();
        ScriptedUi ui;
        // The null check must come first, because the source is dereferenced for LoadFonts.
        ASSERT_TRUE(source != nullptr && LoadFonts(*source, ui));
    }
};

// A character's word holds the advance of the character before it plus the kerning between the
// two. That is why the second word is compared, and why it combines the first letter's advance
// with the second letter's code.
TEST_F(ProgramFontLayoutTest, CharacterWordsHoldAdvanceAndKerning) {
    const FontMetrics& arial = *GetFontEntry(4).metrics;
    for (const char* pair : {"AB", "AV", "To"}) {
        StyledText block(4, 491520, 0);
        block.AppendText(pair);
        const RunText text = block.Finalize();
        ASSERT_EQ(text.Size(), 2u);
        // The cast keeps the array index non-negative where plain char is signed.
        const auto first = static_cast<std::uint8_t>(pair[0]);
        const auto second = static_cast<std::uint8_t>(pair[1]);
        EXPECT_EQ(text.Span()[1],
                  MakeCharWord(static_cast<std::uint32_t>(arial.advanceWidths[first] +
                                                          arial.KernAmount(first, second)),
                               second))
            << pair;
    }
}

// The number and the body are parts of one text, with the body set off by a position change rather
// than by a character. The plain characters therefore run together as "12Heavy".
TEST_F(ProgramFontLayoutTest, FootnoteWrapsInsideItsColumn) {
    TokenText block(11, 368650, Points(440));
    block.AppendChars("12");
    block.AlignTab('l', Points(20));
    block.SetPosition(StyledText::kPositionAbsoluteX | StyledText::kPositionSetIndent, Points(29),
                      0);
    block.SetFont(12);
    block.AppendTokens("Heavy-duty application: for vehicles with 1[[1/2]][[inches]] body lift "
                       "and off-road package, front only; order the bushings separately. "
                       "Replaces the [[3/16]] spacer used on early models.");
    TextElement note;
    note.SetText(block);
    const PageRect extent = note.Extent();
    EXPECT_GT(extent.bottom, 368650); // more than one line
    EXPECT_LE(extent.right, Points(440));
    // The number may reach at most 10 points to the left of its tab at 20 points.
    EXPECT_GE(extent.left, Points(20) - Points(10));
    EXPECT_EQ(testing::PlainCharacters(note.Text()).substr(0, 7), "12Heavy");
}

} // namespace
} // namespace tarq
