// The program's own dingbat font as the font source reads it: every glyph the layouts set is
// there, with the shape class its use needs (raised numerators, denominators on the baseline,
// raised footnote symbols).

#include "platform/data_directory.h"
#include "platform/freetype/freetype_font_source.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace tarq {
namespace {

// A glyph's ink, y up, in units of 2048 per em.
struct Ink {
    // The advance moves the pen and may differ from the ink's width, right - left.
    int advance;
    int left;
    int right;
    int bottom;
    int top;
};

// The source and both faces are opened once for the whole suite and shared by its tests, which
// only read from them.
class DingbatFontTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        source_ = CreateFreetypeFontSourceWithBundledFonts().release();
        ASSERT_NE(source_, nullptr);
        regular_ = source_->CreateFace({"VarnholtDingbats", 0, false}).release();
        italic_ = source_->CreateFace({"VarnholtDingbats", 0, true}).release();
    }
    // The faces are deleted before the source that created them. release() gave up the smart
    // pointers' ownership, so these deletes are the only ones.
    static void TearDownTestSuite() {
        delete italic_;
        delete regular_;
        delete source_;
    }

    static Ink InkOf(const FontFace& face, char code) {
        const std::optional<GlyphMetrics> glyph =
            face.ReadGlyphMetrics(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(glyph.has_value()) << code;
        // EXPECT_TRUE records the failure but does not return, so the empty case must leave here
        // before glyph is dereferenced.
        if (!glyph)
            return {};
        // The origin is the ink's top left corner, so the bottom is the top less the height: an
        // origin at 1400 with a box 600 high gives a bottom of 800.
        return {glyph->cellIncrement.x, glyph->origin.x, glyph->origin.x + glyph->blackBoxWidth,
                glyph->origin.y - glyph->blackBoxHeight, glyph->origin.y};
    }

    static inline FontSource* source_ = nullptr;
    static inline FontFace* regular_ = nullptr;
    static inline FontFace* italic_ = nullptr;
};

TEST_F(DingbatFontTest, IsAFaceOfItsOwnAtTwoThousandFortyEightUnitsPerEm) {
    ASSERT_NE(regular_, nullptr);
    ASSERT_NE(italic_, nullptr);
    EXPECT_EQ(regular_->FaceName(), "VarnholtDingbats");
    EXPECT_EQ(italic_->FaceName(), "VarnholtDingbats Italic");
    EXPECT_EQ(regular_->ReadOutlineMetrics()->emSquare, 2048);
    EXPECT_EQ(italic_->ReadOutlineMetrics()->emSquare, 2048);
}

TEST_F(DingbatFontTest, HasEveryGlyphTheLayoutsUseInBothStyles) {
    // The letters M and Z are not in this list, so nothing is asked of them.
    const std::string codes = "0123456789ABCDEFGHIJKLNOPQRSTUVWXYxtykvl";
    for (const FontFace* face : {regular_, italic_}) {
        // Code 1 has no glyph: it shows the face's missing-glyph box.
        const Ink missing = InkOf(*face, '\x01');
        for (char code : codes) {
            const Ink ink = InkOf(*face, code);
            EXPECT_GT(ink.advance, 0) << code;
            EXPECT_GT(ink.right, ink.left) << code;
            EXPECT_GT(ink.top, ink.bottom) << code;
            // A glyph counts as missing only when advance, top and left all match the box; a real
            // glyph may share one or two of them by chance.
            EXPECT_FALSE(ink.advance == missing.advance && ink.top == missing.top &&
                         ink.left == missing.left)
                << code << " is the missing glyph";
        }
    }
}

TEST_F(DingbatFontTest, ShapesEachGlyphForItsPlaceInTheLine) {
    // Both bounds are inclusive and in units of 2048 per em. A raised class must start well above
    // the baseline, while a class standing on it may dip at most 100 below.
    const struct {
        const char* codes;
        const char* what;
        int lowestBottom; // the ink starts at or above this height
        int highestBottom;
    } classes[] = {
        {"ABCDEFGHIJNOPQRSTUVW", "numerator digit", 600, 900},
        {"KLXY", "fraction slash and denominator", -100, 0},
        {"12345678", "eighth", -100, 0},
        {"09", "inch sign", 800, 1200},
        {"xtykvl", "footnote symbol", 600, 900},
    };
    for (const auto& glyphClass : classes) {
        for (const char* code = glyphClass.codes; *code != '\0'; ++code) {
            const Ink ink = InkOf(*regular_, *code);
            EXPECT_GE(ink.bottom, glyphClass.lowestBottom) << *code << " " << glyphClass.what;
            EXPECT_LE(ink.bottom, glyphClass.highestBottom) << *code << " " << glyphClass.what;
            // One ceiling holds for all classes, raised or not.
            EXPECT_LE(ink.top, 1530) << *code << " " << glyphClass.what;
        }
    }
}

TEST_F(DingbatFontTest, SetsBoldFiguresWiderThanRegularOnes) {
    // Regular numerator digits run from A to J and bold ones from N to W, so digit 3 compares "Q"
    // with "D".
    for (int digit = 0; digit < 10; ++digit) {
        EXPECT_GT(InkOf(*regular_, static_cast<char>('N' + digit)).advance,
                  InkOf(*regular_, static_cast<char>('A' + digit)).advance)
            << digit;
    }
    // The same holds for the closing glyph of a sixteenth, K in regular and X in bold, and for the
    // single-glyph eighths, where 1 and 5 are both one eighth.
    EXPECT_GT(InkOf(*regular_, 'X').advance, InkOf(*regular_, 'K').advance);
    EXPECT_GT(InkOf(*regular_, '5').advance, InkOf(*regular_, '1').advance);
}

// Equal advances mean that a line measures the same in either style; only the ink leans to the
// right. The codes sample an inch sign, a numerator digit, a fraction's end and a footnote symbol.
TEST_F(DingbatFontTest, SlantsTheItalicWithoutChangingAdvances) {
    for (char code : std::string("0AKt")) {
        const Ink upright = InkOf(*regular_, code);
        const Ink slanted = InkOf(*italic_, code);
        EXPECT_EQ(slanted.advance, upright.advance) << code;
        EXPECT_GT(slanted.right, upright.right) << code;
    }
}

TEST(BundledFonts, AreFoundThroughTheDataFolder) {
    // Without configuration: the data folder of the build tree the tests run from.
    unsetenv("TARQ_DATA_DIR");
    const std::optional<std::filesystem::path> buildTreeData = DataDirectory();
    ASSERT_TRUE(buildTreeData.has_value());
    // A configured folder is taken as it is, and only when it exists.
    const std::string configured = buildTreeData->string();
    // From here DataDirectory answers from the variable, so the build tree's folder had to be
    // looked up and copied to a string first.
    ASSERT_EQ(setenv("TARQ_DATA_DIR", configured.c_str(), 1), 0);
    const std::vector<std::filesystem::path> files = BundledFontFiles();
    ASSERT_EQ(setenv("TARQ_DATA_DIR", (configured + "/no such folder").c_str(), 1), 0);
    // The results are kept as plain values so that the variable can be removed before the checks,
    // whatever their outcome.
    const bool foundMissingFolder = DataDirectory().has_value();
    const bool foundMissingFonts = !BundledFontFiles().empty();
    unsetenv("TARQ_DATA_DIR");

    // The search found the build tree's folder without a setting, so finding nothing here shows
    // that a missing configured folder does not fall back to it.
    EXPECT_FALSE(foundMissingFolder);
    EXPECT_FALSE(foundMissingFonts);
    // Must be an ASSERT: the lines below index the list and need both entries. They also fix its
    // order, italic before regular.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], *buildTreeData / "fonts" / "VarnholtDingbats-Italic.ttf");
    EXPECT_EQ(files[1], *buildTreeData / "fonts" / "VarnholtDingbats-Regular.ttf");
}

} // namespace
} // namespace tarq
