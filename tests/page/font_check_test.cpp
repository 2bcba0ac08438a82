// InitFontMetrics: reading a face into metrics, and every check and question on the way.

#include "page/fonts.h"
#include "page/page_units.h"
#include "platform/testing/font_source_double.h"
#include "platform/testing/scripted_ui.h"

#include <gtest/gtest.h>

namespace tarq {
namespace {

using Failure = FakeFaceRecipe::Failure;
using Strings = std::vector<std::string>;

// A face with full-size digits "1" and "3" and smaller superscript one (185) and three (179).
FakeFaceRecipe FaceWithFigures(const std::string& name) {
    // Glyph takes the code, the advance, then the ink box as left, top, width and height, with top
    // counted upwards from the baseline. The superior adjustment compares the widths of the two
    // threes (480 against 960) and the heights of the two ones (700 against 1409), so changing
    // these numbers shifts the sizes and offsets expected further down.
    FakeFaceRecipe face = FakeFaceRecipe::Uniform(name, 1000, 1400);
    face.Glyph('1', 1139, 100, 1409, 500, 1409).Glyph('3', 1139, 80, 1430, 960, 1460);
    face.Glyph(185, 682, 60, 1409, 300, 700).Glyph(179, 682, 40, 1430, 480, 720);
    return face;
}

// The member ui_ carries no scripted answers, so a test that expects a question to be answered
// builds its own ScriptedUi. Messages in ui_ add up over several Init calls within one test, in
// call order.
class InitFontMetricsTest : public testing::Test {
protected:
    // `replaced` names the face originally wanted when `face` was picked to stand in for it. Left
    // empty, `face` is itself the wanted one, and a question arises when the name reported back
    // does not match it.
    int Init(const std::string& face, std::uint32_t flags = 0, const std::string& replaced = {}) {
        return InitFontMetrics(source_, ui_, metrics_, face, kFontWeightNormal, flags, replaced);
    }

    FontSourceDouble source_;
    FontMetrics metrics_;
    ScriptedUi ui_;
};

TEST_F(InitFontMetricsTest, ReadsInkBoxesAdvancesKerningAndDescription) {
    FakeFaceRecipe face = FakeFaceRecipe::Uniform("Face", 1000, 1400);
    // The recipe gives top upwards while InkBox runs downwards, so top 1060 becomes -1060, right
    // is 30 + 950 = 980 and bottom is -1060 + 1480 = 420.
    face.Glyph('g', 1100, 30, 1060, 950, 1480);
    face.kerning = {{'A', 'V', -152}, {'T', 0xE9, -40}};
    face.description = {"Face", 400, false};
    source_.AddFace("Face", false, face);

    // On success the result is the em size in design units, not a plain flag, so callers can test
    // it against 0 and -1.
    EXPECT_EQ(Init("Face"), 2048);
    EXPECT_TRUE(ui_.Questions().empty());
    EXPECT_EQ(metrics_.inkBoxes['g'], (InkBox{30, -1060, 980, 420}));
    EXPECT_EQ(metrics_.advanceWidths['g'], 1100);
    EXPECT_EQ(metrics_.advanceWidths[0], 1000);
    EXPECT_EQ(metrics_.KernAmount('A', 'V'), -152);
    EXPECT_EQ(metrics_.KernAmount('T', 0xE9), -40);
    // Kerning pairs are ordered. The recipe holds A before V but not V before A, and a pair that
    // is not listed must give zero.
    EXPECT_EQ(metrics_.KernAmount('V', 'A'), 0);
    EXPECT_EQ(metrics_.description.faceName, "Face");
    EXPECT_EQ(metrics_.outline.ascent, 1491);
}

// Breaks one reading stage per case. Whichever stage fails, the caller gets the same 0 and the
// user the same single message, so `what` is the one clue to the case in a failed check.
TEST_F(InitFontMetricsTest, ReportsAFaceThatCannotBeReadAndReturnsZero) {
    struct Case {
        const char* what;
        Failure failure;
        int failingGlyph;
    };
    const Case cases[] = {{"outline metrics", Failure::kOutlineMetrics, -1},
                          {"glyph", Failure::kGlyph, 200},
                          {"kerning", Failure::kKerning, -1},
                          {"description", Failure::kDescription, -1}};
    for (const Case& failing : cases) {
        // A new source and UI per case keep the expected message list at one entry. metrics_ is
        // shared, and its contents after a failed read are not checked.
        FontSourceDouble source;
        FakeFaceRecipe face = FakeFaceRecipe::Uniform("Face", 1000, 1400);
        face.failure = failing.failure;
        face.failingGlyph = failing.failingGlyph;
        source.AddFace("Face", false, face);
        ScriptedUi ui;
        EXPECT_EQ(InitFontMetrics(source, ui, metrics_, "Face", 400, 0, {}), 0) << failing.what;
        EXPECT_EQ(ui.MessageTexts(), Strings{"Unable to initialize font:\nFace"}) << failing.what;
    }
}

TEST_F(InitFontMetricsTest, RefusesAFaceThatCannotBeCreatedOrAdvancesVertically) {
    // No face of this name was added to the source, so creation itself fails. This must end like a
    // failed read: one message and a result of 0, without a question.
    EXPECT_EQ(Init("Nowhere"), 0);
    FakeFaceRecipe vertical = FakeFaceRecipe::Uniform("Vertical", 1000, 1400);
    // An advance of (1000, 20) would also move the pen vertically. The metrics keep a single width
    // per character and cannot hold that, so one such glyph is enough to refuse the whole face.
    vertical.glyphs['x'].cellIncrement = {1000, 20};
    source_.AddFace("Vertical", false, vertical);
    EXPECT_EQ(Init("Vertical"), 0);
    EXPECT_EQ(ui_.MessageTexts(), (Strings{"Unable to initialize font:\nNowhere",
                                           "Unable to initialize font:\nVertical"}));
}

// Accepted advances run from 0 to 65535. A width outside that range costs the character its
// advance but does not fail the face.
TEST_F(InitFontMetricsTest, ZeroesAnOutOfRangeAdvanceAndGoesOn) {
    FakeFaceRecipe face = FakeFaceRecipe::Uniform("Face", 1000, 1400);
    // The values sit just outside both ends of the range, -1 and 65536, while 'B' below takes the
    // largest accepted one. Messages come in code order, so 65 is reported before 255.
    face.Glyph('A', -1, 0, 1400, 10, 1400).Glyph(0xFF, 65536, 0, 1400, 10, 1400);
    face.Glyph('B', 65535, 0, 1400, 10, 1400);
    source_.AddFace("Face", false, face);

    EXPECT_EQ(Init("Face"), 2048);
    EXPECT_EQ(ui_.MessageTexts(), (Strings{"Font:\nFace\nSeq. 65 has out-of-range width -1",
                                           "Font:\nFace\nSeq. 255 has out-of-range width 65536"}));
    EXPECT_EQ(metrics_.advanceWidths['A'], 0);
    EXPECT_EQ(metrics_.advanceWidths[0xFF], 0);
    EXPECT_EQ(metrics_.advanceWidths['B'], 65535);
}

// Em sizes of 2048 and 1000 pass silently, while others are reported but still accepted: the
// result is the face's own em size, as in 1024 for a 1024 face. The lfHeight in the note stays
// -2048 whatever the em size is.
TEST_F(InitFontMetricsTest, NotesAnUnusualEmSquare) {
    const struct {
        int em;
        bool noted;
    } cases[] = {{2048, false}, {1000, false}, {1024, true}, {4096, true}};
    for (const auto& [em, noted] : cases) {
        FontSourceDouble source;
        FakeFaceRecipe face = FakeFaceRecipe::Uniform("Face", 1000, 1400);
        face.outline.emSquare = em;
        source.AddFace("Face", false, face);
        ScriptedUi ui;
        EXPECT_EQ(InitFontMetrics(source, ui, metrics_, "Face", 400, 0, {}), em);
        const Strings expected =
            noted ? Strings{"Note: EMSquare size of " + std::to_string(em) +
                            " and\n     lfHeight of -2048\n     lfWidth of 0\n for font:\nFace"}
                  : Strings{};
        EXPECT_EQ(ui.MessageTexts(), expected) << em;
    }
}

// Which reported names count as the face asked for, without any question.
TEST_F(InitFontMetricsTest, MatchesTheReportedNameAgainstTheFaceAskedFor) {
    // The name must match exactly, including case. The suffix " Italic" is tolerated when italic
    // was asked for, but not otherwise, and an em size of 0 spoils even a matching name.
    const struct {
        const char* reported;
        bool italic;
        int em;
        bool matches;
    } cases[] = {
        {"Arial", false, 2048, true},
        {"Arial", true, 2048, true},
        {"Arial Italic", true, 2048, true},
        {"Arial Italic", false, 2048, false},
        {"Arial Italic", true, 0, false},
        {"Arial", false, 0, false},
        {"Arial Bold", false, 2048, false},
        {"arial", false, 2048, false},
        {"Liberation Sans", false, 2048, false},
    };
    for (const auto& [reported, italic, em, matches] : cases) {
        FontSourceDouble source;
        FakeFaceRecipe face = FakeFaceRecipe::Uniform(reported, 1000, 1400);
        face.outline.emSquare = em;
        // The source serves the face under the key "Arial" while the recipe reports another name,
        // which is how a system that quietly substitutes fonts looks to the caller.
        source.AddFace("Arial", italic, face);
        // The answers decline to exit and then accept the substitute, so a mismatch can run
        // through its questions. For a matching face they simply stay unused.
        ScriptedUi ui({MessageAnswer::kNo, MessageAnswer::kYes});
        const int result =
            InitFontMetrics(source, ui, metrics_, "Arial", 400, italic ? kFontFlagItalic : 0, {});
        const bool asked = !ui.Questions().empty();
        EXPECT_EQ(asked, !matches) << reported << " italic " << italic << " em " << em;
        if (matches) {
            EXPECT_EQ(result, em) << reported;
        }
    }
}

// A first yes means the user wants to leave and install the font, giving -1 with no further
// question. After a no, the substitute is offered: yes keeps it and returns its em size, no
// returns 0. LoadFont depends on the difference, since 0 leads to the font chooser and -1 does
// not.
TEST_F(InitFontMetricsTest, AsksAboutAMissingFaceThenAboutItsSubstitute) {
    source_.AddFace("VarnholtDingbats", false, FakeFaceRecipe::Uniform("DejaVu Sans", 1000, 1400));
    const std::string notAvailable =
        "Font VarnholtDingbats not available.\nDo you wish to exit and install this font?\n(It "
        "can be found in the \"TARQ fonts\" folder on the TARQ CDrom.)";
    const std::string substitution = "Note: Font substitution.\n     using: DejaVu Sans\n     in "
                                     "place of: VarnholtDingbats\nIs this satisfactory?";
    const struct {
        std::vector<ScriptedUi::Answer> answers;
        int result;
        Strings messages;
    } cases[] = {
        {{MessageAnswer::kYes}, -1, {notAvailable}},
        {{MessageAnswer::kNo, MessageAnswer::kYes}, 2048, {notAvailable, substitution}},
        {{MessageAnswer::kNo, MessageAnswer::kNo}, 0, {notAvailable, substitution}},
    };
    for (const auto& [answers, result, messages] : cases) {
        ScriptedUi ui(answers);
        EXPECT_EQ(InitFontMetrics(source_, ui, metrics_, "VarnholtDingbats", 0, 0, {}), result);
        EXPECT_EQ(ui.MessageTexts(), messages);
        // Counts questions put beyond the script, so a case fails if one more is asked than it has
        // answers for.
        EXPECT_EQ(ui.UnexpectedQuestions(), 0);
    }
}

// With a replaced name given, the question about a missing font is skipped, but the substitution
// must be confirmed even though the reported name equals the chosen one. The message names Arial,
// the face first wanted, as the one being replaced.
TEST_F(InitFontMetricsTest, AsksOnlyAboutTheSubstitutionForAChosenFace) {
    source_.AddFace("DejaVu Sans", false, FakeFaceRecipe::Uniform("DejaVu Sans", 1000, 1400));
    ScriptedUi ui({MessageAnswer::kYes});
    EXPECT_EQ(InitFontMetrics(source_, ui, metrics_, "DejaVu Sans", 400, 0, "Arial"), 2048);
    EXPECT_EQ(ui.MessageTexts(), Strings{"Note: Font substitution.\n     using: DejaVu Sans\n  "
                                         "   in place of: Arial\nIs this satisfactory?"});
}

// Arial and Arial Bold get a fixed size of 1333 by 1230 instead of one derived from their
// superscript glyphs. On an em of 2048 and a size of 200 that comes to about 130 by 120, the sizes
// the font table tests expect.
TEST_F(InitFontMetricsTest, GivesTheArialFacesFixedSuperiorProportions) {
    for (const char* name : {"Arial", "Arial Bold"}) {
        FontSourceDouble source;
        FakeFaceRecipe face = FaceWithFigures(name);
        face.kerning = {{'G', '.', -60}, {'G', ',', -50}};
        source.AddFace(name, false, face);
        ScriptedUi ui;
        ASSERT_EQ(InitFontMetrics(source, ui, metrics_, name, 400, kFontFlagAdjustSuperior, {}),
                  2048);
        EXPECT_TRUE(ui.Questions().empty()) << name;
        EXPECT_EQ(metrics_.outline.superscriptSize, (FontPoint{1333, 1230})) << name;
        // h1 = 1409: base 1409 + 176, less MulDiv(1409, 1230, 2048) = 846.
        EXPECT_EQ(metrics_.outline.superscriptOffset, (FontPoint{0, 1585 - 846})) << name;
        // For these two faces the kerning of G with a full stop is cleared, while the pair with a
        // comma keeps its -50. The next test shows that another face keeps both its pair and its
        // value.
        EXPECT_EQ(metrics_.KernAmount('G', '.'), 0) << name;
        EXPECT_EQ(metrics_.KernAmount('G', ','), -50) << name;
    }
}

TEST_F(InitFontMetricsTest, ScalesOtherFacesSuperiorFiguresFromTheirOwnGlyphs) {
    FakeFaceRecipe face = FaceWithFigures("Other Sans");
    face.kerning = {{'G', '.', -60}};
    source_.AddFace("Other Sans", false, face);

    ASSERT_EQ(Init("Other Sans", kFontFlagAdjustSuperior), 2048);
    // Width comes from the threes and height from the ones: 2048 × 480 / 960 = 1024 and 2048 × 700
    // / 1409 = 1017 after rounding.
    const FontPoint size{MulDiv(2048, 480, 960), MulDiv(2048, 700, 1409)};
    EXPECT_EQ(metrics_.outline.superscriptSize, size);
    // Here the raise starts from 1491, the ascent a Uniform face reports, and not from the height
    // of the "1" plus an eighth. With size.y at 1017 the small figure is 700 high, which leaves
    // 791.
    EXPECT_EQ(metrics_.outline.superscriptOffset,
              (FontPoint{0, 1491 - MulDiv(1409, size.y, 2048)}));
    EXPECT_EQ(metrics_.KernAmount('G', '.'), -60);
}

// The superscript one and three must each have an advance above zero and below that of their
// full-size digit, 1139 here. The face is Arial, so even the fixed proportions depend on usable
// figures. Failing this costs a warning, not the face.
TEST_F(InitFontMetricsTest, WarnsAndKeepsTheMetricsWithoutUsableSuperscriptFigures) {
    struct Case {
        const char* what;
        std::uint8_t code;
        int advance;
    };
    const Case cases[] = {{"no superscript one", 185, 0},
                          {"superscript three as wide as 3", 179, 1139},
                          {"superscript one wider than 1", 185, 1200}};
    for (const Case& broken : cases) {
        FontSourceDouble source;
        FakeFaceRecipe face = FaceWithFigures("Arial");
        // Starting values that differ from the adjusted 1333 by 1230 and 739, so that the checks
        // at the end can tell untouched metrics from adjusted ones.
        face.outline.superscriptSize = {1434, 1331};
        face.outline.superscriptOffset = {0, 977};
        // Just the advance is changed; the ink boxes stay usable, so the warning can come from
        // nothing but the advance.
        face.glyphs[broken.code].cellIncrement.x = broken.advance;
        source.AddFace("Arial", false, face);
        ScriptedUi ui;
        EXPECT_EQ(InitFontMetrics(source, ui, metrics_, "Arial", 400, kFontFlagAdjustSuperior, {}),
                  2048);
        EXPECT_EQ(ui.MessageTexts(),
                  Strings{"Warning: Unable to adjust SUPERIOR and INFERIOR info for font:\nArial"})
            << broken.what;
        EXPECT_EQ(metrics_.outline.superscriptSize, (FontPoint{1434, 1331})) << broken.what;
        EXPECT_EQ(metrics_.outline.superscriptOffset, (FontPoint{0, 977})) << broken.what;
    }
}

// The figures are complete and the face is Arial, so the missing flag is the one thing that keeps
// 1434 by 1331 from becoming 1333 by 1230.
TEST_F(InitFontMetricsTest, LeavesSuperiorGeometryAloneWithoutTheAdjustFlag) {
    FakeFaceRecipe face = FaceWithFigures("Arial");
    face.outline.superscriptSize = {1434, 1331};
    source_.AddFace("Arial", false, face);
    ASSERT_EQ(Init("Arial"), 2048);
    EXPECT_EQ(metrics_.outline.superscriptSize, (FontPoint{1434, 1331}));
}

} // namespace
} // namespace tarq
