// LoadFont and LoadFonts: the questions a user answers when a face is missing, the font
// chooser loop, and the superior variants of the table.

#include "page/fonts.h"
#include "platform/freetype/freetype_font_source.h"
#include "platform/testing/font_source_double.h"
#include "platform/testing/scripted_ui.h"

#include <gtest/gtest.h>

namespace tarq {
namespace {

using Kind = ScriptedUi::Question::Kind;
using Strings = std::vector<std::string>;

// Must equal the text InitFontMetrics asks with, character for character, since the tests compare
// whole messages.
const std::string kNotAvailable =
    "Font VarnholtDingbats not available.\nDo you wish to exit and install this font?\n(It can "
    "be found in the \"TARQ fonts\" folder on the TARQ CDrom.)";
// Asked by LoadFont when the dingbat face was read successfully but its 'y' has an advance of
// zero.
const std::string kOldEdition =
    "It appears that your system is using an old version of the\nVarnholtDingbats font.\nDo "
    "you wish to exit and reinstall this font?\n(It can be found in the \"fonts\" folder on the "
    "installation CDrom.)";

bool StartsWith(const std::string& text, const std::string& start) {
    // A text shorter than `start` yields false: compare clips the range to what the text holds,
    // and a shorter string never equals `start`.
    return text.compare(0, start.size(), start) == 0;
}

// `reported` is the name the face gives for itself, which may differ from the key it is added
// under. A yAdvance of 0 imitates an edition without the 'y' symbol, and any positive value a
// current one.
FakeFaceRecipe Dingbats(const std::string& reported, int yAdvance) {
    FakeFaceRecipe face = FakeFaceRecipe::Uniform(reported, 800, 700);
    face.glyphs['y'].cellIncrement.x = yAdvance;
    return face;
}

// The six faces of the table, each with figures the superior adjustment can use.
FontSourceDouble CompleteSource() {
    FontSourceDouble source;
    for (bool italic : {false, true}) {
        // The italic faces report the suffix while their key stays the plain name plus the italic
        // flag. InitFontMetrics accepts this form for italic requests, so a load from this source
        // raises no question.
        const std::string suffix = italic ? " Italic" : "";
        for (const char* arial : {"Arial Bold", "Arial"}) {
            FakeFaceRecipe face = FakeFaceRecipe::Uniform(arial + suffix, 1000, 1400);
            // Without these four glyphs the superior adjustment would warn, and the tests that
            // expect a silent load would fail.
            face.Glyph('1', 1139, 100, 1409, 500, 1409).Glyph('3', 1139, 80, 1430, 960, 1460);
            face.Glyph(185, 682, 60, 1409, 300, 700).Glyph(179, 682, 40, 1430, 480, 720);
            source.AddFace(arial, italic, face);
        }
        source.AddFace("VarnholtDingbats", italic, Dingbats("VarnholtDingbats" + suffix, 900));
    }
    return source;
}

// Answering yes to the reinstall question gives up the load with 0, while no keeps the old edition
// and returns its em size. With a 'y' 900 wide nothing is asked at all.
TEST(LoadFont, AsksAboutAnOldDingbatEditionWithoutTheYSymbol) {
    const struct {
        int yAdvance;
        std::vector<ScriptedUi::Answer> answers;
        int result;
        Strings messages;
    } cases[] = {
        {900, {}, 2048, {}},
        {0, {MessageAnswer::kNo}, 2048, {kOldEdition}},
        {0, {MessageAnswer::kYes}, 0, {kOldEdition}},
    };
    for (const auto& [yAdvance, answers, result, messages] : cases) {
        FontSourceDouble source;
        source.AddFace("VarnholtDingbats", false, Dingbats("VarnholtDingbats", yAdvance));
        ScriptedUi ui(answers);
        FontMetrics metrics;
        EXPECT_EQ(LoadFont(source, ui, metrics, "VarnholtDingbats", 0, 0), result) << yAdvance;
        EXPECT_EQ(ui.MessageTexts(), messages) << yAdvance;
    }
}

// InitFontMetrics answers -1 here, which LoadFont turns into its own failure value 0. The single
// message and the zero count of unexpected questions show that no font chooser follows.
TEST(LoadFont, EndsWhenTheUserChoosesToInstallTheMissingFace) {
    FontSourceDouble source;
    source.AddFace("VarnholtDingbats", false, Dingbats("DejaVu Sans", 900));
    ScriptedUi ui({MessageAnswer::kYes});
    FontMetrics metrics;
    EXPECT_EQ(LoadFont(source, ui, metrics, "VarnholtDingbats", 0, 0), 0);
    EXPECT_EQ(ui.MessageTexts(), Strings{kNotAvailable});
    EXPECT_EQ(ui.UnexpectedQuestions(), 0);
}

// Arial is not in the source, so the first attempt ends with a message rather than a question and
// the chooser opens. A refused substitute brings the chooser back, and the loop ends with the
// accepted one.
TEST(LoadFont, OffersTheFontChooserUntilASubstituteIsAccepted) {
    FontSourceDouble source;
    // Added as italic to fit the first choice, which asks for it with the italic flag set. The
    // second face is upright for the same reason.
    source.AddFace("Other Sans", true, FakeFaceRecipe::Uniform("Other Sans Italic", 1000, 1400));
    source.AddFace("Plain Sans", false, FakeFaceRecipe::Uniform("Plain Sans", 1000, 1400));
    ScriptedUi ui({FontChoice{"Other Sans", 700, true}, MessageAnswer::kNo,
                   FontChoice{"Plain Sans", 400, false}, MessageAnswer::kYes});
    FontMetrics metrics;

    EXPECT_EQ(LoadFont(source, ui, metrics, "Arial", 400, kFontFlagItalic), 2048);
    EXPECT_EQ(ui.UnexpectedQuestions(), 0);
    EXPECT_FALSE(ui.HasUnusedAnswers());
    const Strings messages = ui.MessageTexts();
    // Three messages for four answers, because the chooser is a question without a message text.
    // The size is asserted first, as the lines after it index the list.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "Unable to initialize font:\nArial");
    // Both substitution messages name Arial as the replaced face: the loop keeps the name first
    // asked for and not the choice just refused.
    EXPECT_EQ(messages[1], "Note: Font substitution.\n     using: Other Sans Italic\n     in "
                           "place of: Arial\nIs this satisfactory?");
    EXPECT_EQ(messages[2], "Note: Font substitution.\n     using: Plain Sans\n     in place "
                           "of: Arial\nIs this satisfactory?");
    // The chosen weight and italic are what the next face is created with.
    const std::vector<FontRequest>& requests = source.Requests();
    // The failed attempt for Arial is recorded too, so the two choices are requests 1 and 2.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].weight, 700);
    EXPECT_TRUE(requests[1].italic);
    // LoadFont was called with the italic flag, yet the last request is upright. The choice
    // replaces the flag and is not merged with it.
    EXPECT_FALSE(requests[2].italic);
}

TEST(LoadFont, EndsWhenTheFontChooserIsCancelled) {
    FontSourceDouble source;
    // An empty optional is the scripted form of cancelling the chooser. LoadFont must then stop
    // with 0 and not open it again.
    ScriptedUi ui({std::optional<FontChoice>{}});
    FontMetrics metrics;
    EXPECT_EQ(LoadFont(source, ui, metrics, "Arial", 400, 0), 0);
    EXPECT_EQ(ui.UnexpectedQuestions(), 0);
    EXPECT_EQ(ui.Questions().back().kind, Kind::kFontChooser);
}

// A machine without the dingbat font: fontconfig serves some other face for it.
TEST(LoadFont, WalksThroughTheQuestionsForADingbatFontThatIsNotInstalled) {
    const std::unique_ptr<FontSource> source = CreateFreetypeFontSource({});
    ASSERT_NE(source, nullptr);
    ScriptedUi ui({MessageAnswer::kNo, MessageAnswer::kNo, FontChoice{"Arial", 400, false},
                   MessageAnswer::kYes});
    FontMetrics metrics;

    EXPECT_EQ(LoadFont(*source, ui, metrics, "VarnholtDingbats", 0, 0), 2048);
    EXPECT_EQ(ui.UnexpectedQuestions(), 0);
    const std::vector<ScriptedUi::Question>& questions = ui.Questions();
    ASSERT_EQ(questions.size(), 4u);
    EXPECT_EQ(questions[0].text, kNotAvailable);
    EXPECT_EQ(questions[0].buttons, MessageButtons::kYesNo);
    EXPECT_TRUE(StartsWith(questions[1].text, "Note: Font substitution.\n     using: "));
    EXPECT_EQ(questions[1].text.find("using: VarnholtDingbats"), std::string::npos);
    EXPECT_EQ(questions[2].kind, Kind::kFontChooser);
    EXPECT_EQ(questions[3].text, "Note: Font substitution.\n     using: Arial\n     in place "
                                 "of: VarnholtDingbats\nIs this satisfactory?");
    EXPECT_EQ(metrics.description.faceName, "Arial");
}

// The table is process-wide: put back the faces of a standard machine for the tests that
// lay text out after these.
class LoadFontsTest : public testing::Test {
protected:
    // Runs after each test of this fixture, including the one whose load fails halfway and leaves
    // the table with mixed faces.
    void TearDown() override {
        const std::unique_ptr<FontSource> source = CreateFreetypeFontSourceWithBundledFonts();
        ScriptedUi ui;
        ASSERT_TRUE(source != nullptr && LoadFonts(*source, ui));
    }
};

// The order is fixed: bold, regular and dingbats upright, then the same three in italic. The
// position is also the index given to GetFaceMetrics, so reordering the loads would shift every
// face in the table.
TEST_F(LoadFontsTest, LoadsTheSixFacesInOrder) {
    FontSourceDouble source = CompleteSource();
    ScriptedUi ui;
    ASSERT_TRUE(LoadFonts(source, ui));
    EXPECT_TRUE(ui.Questions().empty());
    struct Expected {
        const char* name;
        int weight;
        bool italic;
    };
    const Expected expected[] = {{"Arial Bold", 0, false},       {"Arial", 400, false},
                                 {"VarnholtDingbats", 0, false}, {"Arial Bold", 0, true},
                                 {"Arial", 400, true},           {"VarnholtDingbats", 0, true}};
    // Six requests for six faces means none was asked for twice. The check is fatal because the
    // loop below indexes the list.
    ASSERT_EQ(source.Requests().size(), 6u);
    for (int face = 0; face < kFaceCount; ++face) {
        EXPECT_EQ(source.Requests()[face].faceName, expected[face].name) << face;
        EXPECT_EQ(source.Requests()[face].weight, expected[face].weight) << face;
        EXPECT_EQ(source.Requests()[face].italic, expected[face].italic) << face;
    }
}

// The sizes must be worked out from the base size of 200 and not from the entry's current one: 200
// × 1333 / 2048 gives 130, but scaling that result again on the second run would give about 85.
TEST_F(LoadFontsTest, SetsTheSuperiorVariantsOnceHoweverOftenItRuns) {
    FontSourceDouble source = CompleteSource();
    ScriptedUi ui;
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(LoadFonts(source, ui));
        for (int index : {9, 10}) {
            const FontEntry& entry = GetFontEntry(index);
            EXPECT_EQ(entry.horizontalSize, 130) << index;
            EXPECT_EQ(entry.verticalSize, 120) << index;
            // Offset (0, 739) from the fixed Arial proportions on a 1409-high "1".
            EXPECT_EQ(entry.SuperiorDx(), 0) << index;
            // Negative because page y grows downwards, so a raised figure has a negative offset.
            EXPECT_EQ(entry.SuperiorDy(), -200 * 739) << index;
        }
    }
}

TEST_F(LoadFontsTest, FailsWhenAFaceIsRefused) {
    FontSourceDouble source = CompleteSource();
    // Takes the place of the italic dingbat face already in the source. It is the last of the six,
    // so five faces load before the refusal.
    source.AddFace("VarnholtDingbats", true, Dingbats("Some Sans", 900));
    ScriptedUi ui({MessageAnswer::kYes});
    EXPECT_FALSE(LoadFonts(source, ui));
    EXPECT_EQ(ui.MessageTexts(), Strings{kNotAvailable});
    // The refused face is requested once, with no second attempt and no chooser after the user
    // chose to install the font.
    EXPECT_EQ(source.Requests().size(), 6u);
}

} // namespace
} // namespace tarq
