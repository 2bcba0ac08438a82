// The font table loaded from the faces of a standard machine: Arial served by its
// metric-compatible stand-in and the program's own dingbat font.

#include "page/fonts.h"
#include "page/page_units.h"
#include "platform/freetype/freetype_font_source.h"
#include "platform/testing/scripted_ui.h"

#include <gtest/gtest.h>

namespace tarq {
namespace {

// Loads the table once for the whole suite, and the tests then just read it. The font source lives
// no longer than the load, so the table has to hold its own metrics; the UI is kept so that a test
// can look at the questions afterwards.
class LoadedFontTable : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::unique_ptr<FontSource> source = CreateFreetypeFontSourceWithBundledFonts();
        ASSERT_NE(source, nullptr);
        ui_ = new ScriptedUi;
        loaded_ = LoadFonts(*source, *ui_);
    }
    static void TearDownTestSuite() { delete ui_; }

    static inline ScriptedUi* ui_ = nullptr;
    static inline bool loaded_ = false;
};

TEST_F(LoadedFontTable, LoadsEveryFaceWithoutAQuestion) {
    EXPECT_TRUE(loaded_);
    // The streamed text is evaluated when the check fails, so front() is not called while there
    // are no questions.
    EXPECT_TRUE(ui_->Questions().empty()) << ui_->MessageTexts().front();
    for (int face = 0; face < kFaceCount; ++face)
        EXPECT_EQ(GetFaceMetrics(face).outline.emSquare, 2048) << face;
}

TEST_F(LoadedFontTable, SizesTheSuperiorVariantsAsRaisedSmallFigures) {
    for (int index : {9, 10}) {
        const FontEntry& entry = GetFontEntry(index);
        EXPECT_EQ(entry.horizontalSize, 130) << index;
        EXPECT_EQ(entry.verticalSize, 120) << index;
        EXPECT_EQ(entry.SuperiorDx(), 0) << index;
        // The raise is 1/8 above the height of a full-size "1", less the small figure's
        // own height: base − MulDiv(h1, 1230, 2048) design units, times the 10 pt size.
        const std::int32_t h1 = -entry.metrics->inkBoxes['1'].top;
        const std::int32_t raise = h1 + (h1 >> 3) - MulDiv(h1, 1230, 2048);
        EXPECT_EQ(entry.SuperiorDy(), -200 * raise) << index;
        EXPECT_LT(entry.SuperiorDy(), 0) << index;
    }
}

// Entries 9 and 10 are left out of the rows because their sizes are derived at load time and
// checked above. A link is the index of another entry, with -1 for none: entries 3 and 4 lead to 9
// and 10 for raised figures and share entry 5 for dingbats.
TEST_F(LoadedFontTable, KeepsTheFixedEntriesAndLinks) {
    struct Row {
        int index;
        int face;
        int vertical;
        int horizontal;
        bool bold;
        int superiorLink;
        int dingbatLink;
    };
    const Row rows[] = {
        {0, 0, 280, 240, true, -1, -1},   {1, 0, 230, 230, true, -1, -1},
        {2, 1, 230, 230, false, -1, -1},  {3, 0, 200, 200, true, 9, 5},
        {4, 1, 200, 200, false, 10, 5},   {5, 2, 200, 200, false, -1, -1},
        {6, 3, 200, 200, true, -1, 8},    {7, 4, 200, 200, false, -1, 8},
        {8, 5, 200, 200, false, -1, -1},  {11, 0, 180, 180, true, -1, 13},
        {12, 1, 180, 180, false, -1, 13}, {13, 2, 180, 180, false, -1, -1},
    };
    for (const Row& row : rows) {
        const FontEntry& entry = GetFontEntry(row.index);
        // Compares addresses, not contents: entries of different sizes share the metrics of one
        // face, so a reload changes them all together.
        EXPECT_EQ(entry.metrics, &GetFaceMetrics(row.face)) << row.index;
        EXPECT_EQ(entry.verticalSize, row.vertical) << row.index;
        EXPECT_EQ(entry.horizontalSize, row.horizontal) << row.index;
        EXPECT_EQ(entry.IsBold(), row.bold) << row.index;
        EXPECT_FALSE(entry.IsSuperior()) << row.index;
        EXPECT_EQ(entry.SuperiorLink(), row.superiorLink) << row.index;
        EXPECT_EQ(entry.DingbatLink(), row.dingbatLink) << row.index;
    }
    EXPECT_TRUE(GetFontEntry(9).IsSuperior());
    EXPECT_TRUE(GetFontEntry(10).IsSuperior());
}

// Face 3 is requested as "Arial Bold" with weight 0, yet its description must give the family name
// Arial with weight 700 and the italic flag apart from it.
TEST_F(LoadedFontTable, DescribesTheFacesForDeviceFonts) {
    const FontDescription& arialBoldItalic = GetFaceMetrics(3).description;
    EXPECT_EQ(arialBoldItalic.faceName, "Arial");
    EXPECT_EQ(arialBoldItalic.weight, 700);
    EXPECT_TRUE(arialBoldItalic.italic);
    const FontDescription& dingbats = GetFaceMetrics(2).description;
    EXPECT_EQ(dingbats.faceName, "VarnholtDingbats");
    EXPECT_FALSE(dingbats.italic);
}

TEST_F(LoadedFontTable, MeasuresKernedArialText) {
    const FontMetrics& arial = GetFaceMetrics(1);
    // Guards the test itself: with no kerning between A and V the sums below would hold even if
    // MeasureRun ignored kerning.
    ASSERT_NE(arial.KernAmount('A', 'V'), 0);
    std::uint32_t words[] = {'V', 'A'};
    // The first character is passed apart from the rest and stands at offset 0. Each following
    // word is rewritten in place as offset × 256 + code. With widths of 1366 and kerning of -152
    // both ways, V would stand at 1214, its word would be 310870, the last A would stand at 2428
    // and the advance would be 3794.
    const std::int32_t advance = arial.MeasureRun('A', words);
    const std::int32_t vOffset = arial.advanceWidths['A'] + arial.KernAmount('A', 'V');
    EXPECT_EQ(words[0], static_cast<std::uint32_t>(vOffset) * 256 + 'V');
    const std::int32_t aOffset = vOffset + arial.advanceWidths['V'] + arial.KernAmount('V', 'A');
    EXPECT_EQ(words[1], static_cast<std::uint32_t>(aOffset) * 256 + 'A');
    EXPECT_EQ(advance, aOffset + arial.advanceWidths['A']);
}

} // namespace
} // namespace tarq
