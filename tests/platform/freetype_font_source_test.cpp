// The FreeType and fontconfig font source on the faces of a standard machine: Arial is served
// by its metric-compatible stand-in, the dingbat font comes from the program's data folder.

#include "platform/freetype/face_name.h"
#include "platform/freetype/freetype_font_source.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tarq {
namespace {

// The font source is made once for the suite and shared by its tests through a raw static pointer:
// SetUpTestSuite releases it from its unique_ptr and TearDownTestSuite deletes it. The faces that
// Create hands out belong to the test that asked, so they are gone before the source is.
class FreetypeFontSourceTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        bundled_ = CreateFreetypeFontSourceWithBundledFonts().release();
    }
    static void TearDownTestSuite() { delete bundled_; }

    static std::unique_ptr<FontFace> Create(const std::string& name, int weight, bool italic) {
        return bundled_->CreateFace({name, weight, italic});
    }

    static inline FontSource* bundled_ = nullptr;
};

// A weight of 0 leaves the weight to the style words of the name: "Arial Bold" with 0 comes out at
// 700, "Arial Italic" with 0 at 400.
TEST_F(FreetypeFontSourceTest, NamesFacesByFamilyAndStyle) {
    const struct {
        const char* asked;
        int weight;
        bool italic;
        const char* reported;
        int describedWeight;
    } cases[] = {
        {"Arial Bold", 0, false, "Arial Bold", 700},
        {"Arial Bold", 0, true, "Arial Bold Italic", 700},
        {"Arial", 400, false, "Arial", 400},
        {"Arial", 400, true, "Arial Italic", 400},
        {"Arial", 700, false, "Arial Bold", 700},
        {"Arial Italic", 0, false, "Arial Italic", 400},
        {"Liberation Sans", 400, false, "Liberation Sans", 400},
        {"VarnholtDingbats", 0, false, "VarnholtDingbats", 400},
        {"VarnholtDingbats", 0, true, "VarnholtDingbats Italic", 400},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<FontFace> face = Create(c.asked, c.weight, c.italic);
        ASSERT_NE(face, nullptr) << c.asked;
        EXPECT_EQ(face->FaceName(), c.reported) << c.asked << " italic " << c.italic;
        const std::optional<FontDescription> description = face->ReadDescription();
        ASSERT_TRUE(description.has_value());
        // The description carries the family alone while FaceName carries the style words too, so
        // "Arial Bold Italic" has to be split to "Arial" before the two compare.
        EXPECT_EQ(description->faceName, SplitFaceName(c.reported).family) << c.asked;
        EXPECT_EQ(description->weight, c.describedWeight) << c.asked;
        // Slant may come from the flag or from the name: "Arial Italic" asked for with the flag
        // off is still italic.
        EXPECT_EQ(description->italic, c.italic || SplitFaceName(c.asked).italic) << c.asked;
    }
}

TEST_F(FreetypeFontSourceTest, ReportsTheFallbackForAFamilyThatIsNotThere) {
    // With no bundled fonts given, the dingbat family can't be found and fontconfig picks a
    // substitute. Which one depends on the machine, so the test checks just that the reported name
    // is not the one asked for.
    const std::unique_ptr<FontSource> systemOnly = CreateFreetypeFontSource({});
    ASSERT_NE(systemOnly, nullptr);
    const std::unique_ptr<FontFace> face = systemOnly->CreateFace({"VarnholtDingbats", 0, false});
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->FaceName().find("VarnholtDingbats"), std::string::npos) << face->FaceName();
    EXPECT_FALSE(face->FaceName().empty());
}

TEST_F(FreetypeFontSourceTest, ReadsArialMetricsAtTwoThousandFortyEightUnitsPerEm) {
    const std::unique_ptr<FontFace> arial = Create("Arial", 400, false);
    ASSERT_NE(arial, nullptr);
    const std::optional<OutlineMetrics> outline = arial->ReadOutlineMetrics();
    ASSERT_TRUE(outline.has_value());
    EXPECT_EQ(outline->emSquare, 2048);
    EXPECT_EQ(outline->ascent, 1491);
    EXPECT_EQ(outline->averageCharWidth, 1208);

    struct Glyph {
        std::uint8_t code;
        int advance;
        // Left and top edge of the ink from the pen position, with y upwards. The top less the
        // height gives the bottom: 'A' ends on the baseline at 1409 - 1409 = 0, the euro sign 20
        // units below it at 1430 - 1450.
        FontPoint origin;
        int width;
        int height;
    };
    const Glyph glyphs[] = {
        {'A', 1366, {4, 1409}, 1358, 1409},
        {'1', 1139, {156, 1409}, 883, 1409},
        {0x97, 2048, {0, 588}, 2048, 137},    // em dash, through the code page
        {0x80, 1139, {16, 1430}, 1094, 1450}, // euro sign
        {' ', 569, {0, 0}, 0, 0},
    };
    for (const Glyph& expected : glyphs) {
        const std::optional<GlyphMetrics> glyph = arial->ReadGlyphMetrics(expected.code);
        ASSERT_TRUE(glyph.has_value());
        // The code is widened to int for the message, as a uint8_t would be printed as a
        // character.
        EXPECT_EQ(glyph->cellIncrement, (FontPoint{expected.advance, 0})) << int{expected.code};
        EXPECT_EQ(glyph->origin, expected.origin) << int{expected.code};
        EXPECT_EQ(glyph->blackBoxWidth, expected.width) << int{expected.code};
        EXPECT_EQ(glyph->blackBoxHeight, expected.height) << int{expected.code};
    }
}

TEST_F(FreetypeFontSourceTest, ReadsKerningPairsInCodePageCodes) {
    const std::unique_ptr<FontFace> arial = Create("Arial", 400, false);
    ASSERT_NE(arial, nullptr);
    const std::optional<std::vector<KerningPair>> pairs = arial->ReadKerningPairs();
    ASSERT_TRUE(pairs.has_value());
    // Compares whole pairs, so a pair with the right characters and another amount does not count
    // as found.
    const auto contains = [&](KerningPair pair) {
        return std::find(pairs->begin(), pairs->end(), pair) != pairs->end();
    };
    EXPECT_TRUE(contains({'A', 'V', -152}));
    EXPECT_TRUE(contains({'A', 0x92, -152})); // right single quote
    EXPECT_TRUE(std::none_of(pairs->begin(), pairs->end(),
                             [](const KerningPair& pair) { return pair.amount == 0; }));
}

// The two flags are bold, then italic. Style words are split off in either order and in any case,
// but must stand as words of their own after a family: "ArialBold" and a lone "Bold" stay whole.
TEST(FaceName, SplitsStyleWordsOffTheFamily) {
    const struct {
        const char* name;
        FaceNameParts parts;
    } cases[] = {
        {"Arial", {"Arial", false, false}},
        {"Arial Bold", {"Arial", true, false}},
        {"Arial Italic", {"Arial", false, true}},
        {"Arial Bold Italic", {"Arial", true, true}},
        {"Arial Italic Bold", {"Arial", true, true}},
        {"arial bold", {"arial", true, false}},
        {"Liberation Sans", {"Liberation Sans", false, false}},
        {"Bold", {"Bold", false, false}},
        {"ArialBold", {"ArialBold", false, false}},
        {"", {"", false, false}},
    };
    for (const auto& [name, parts] : cases)
        EXPECT_EQ(SplitFaceName(name), parts) << name;
    // Composing puts Bold before Italic, so a name such as "Arial Italic Bold" does not survive a
    // split and a compose unchanged.
    EXPECT_EQ(ComposeFaceName({"Arial", true, true}), "Arial Bold Italic");
    EXPECT_EQ(ComposeFaceName({"VarnholtDingbats", false, true}), "VarnholtDingbats Italic");
}

} // namespace
} // namespace tarq
