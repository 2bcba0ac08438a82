/*
 * Drives a GdiRenderer against a recording device and compares the text of the device calls it
 * makes with the expected ones. Input is in page units, 40960 to the point, while the recorded
 * calls hold whole pixels, so a test's resolution decides its expected numbers. A test runs Start,
 * renders, reads the log by prefix and ends with Finish, which destroys the renderer but keeps the
 * device, so the calls made on release can still be read. Object names such as pen1 and brush2
 * come from the order of creation on one device, so reordering the render calls changes the
 * expected names.
 */
#include "page/art_drawing.h"
#include "page/fonts.h"
#include "page/gdi_renderer.h"
#include "page/page_units.h"
#include "page/run_text.h"
#include "platform/testing/recording_device_context.h"
#include "platform/testing/scripted_ui.h"
#include "tests/page/synthetic_fonts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tarq {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RecordingDeviceContext;

// Holds the renderer and the device it draws on. Start may be called repeatedly in one test; each
// call gives an empty log and object numbers that begin at 1 again.
class GdiRendererTest : public ::testing::Test {
protected:
    // The font table is filled once for the suite; the tests only read its entries.
    static void SetUpTestSuite() { testing::LoadSyntheticFonts(); }

    // A renderer on a fresh recording device at `dpi` that sees the whole page.
    void Start(int dpi = 96, bool printing = false) {
        // The old renderer must go before its device is replaced, because it selects the earlier
        // objects back into that device when it is destroyed.
        renderer_.reset();
        device_.emplace(DeviceResolution{dpi, dpi}, DeviceRect{0, 0, 8 * dpi, 11 * dpi}, printing);
        renderer_.emplace(dpi, dpi, *device_, MakeRgb(255, 255, 255), ui_);
        // The visible area is in page units and covers the same 8 by 11 inches as the device
        // rectangle, so ordinary tests are not affected by culling.
        renderer_->SetVisible({0, 0, 8 * kPageUnitsPerInch, 11 * kPageUnitsPerInch});
    }

    // Destroys the renderer and checks that it put everything back and deleted what it made.
    void Finish() {
        // Destroying the renderer first is what triggers the restoring and deleting; the checks
        // below would otherwise see its objects still alive and selected.
        renderer_.reset();
        EXPECT_EQ(device_->LiveObjectCount(), 0);
        EXPECT_THAT(device_->Misuses(), IsEmpty());
        EXPECT_EQ(device_->NameOf(device_->SelectedPen()), "black-pen");
        EXPECT_EQ(device_->NameOf(device_->SelectedBrush()), "white-brush");
        EXPECT_EQ(device_->NameOf(device_->SelectedFont()), "system-font");
    }

    // The prefix selects calls across object kinds: "Create" matches pens and brushes alike,
    // "CreateSolidBrush" only the latter. The result keeps the order of the calls.
    std::vector<std::string> Calls(const std::string& prefix) const {
        return device_->CallsStartingWith(prefix);
    }

    // Members are destroyed in reverse order, so the renderer goes before the device and the ui_
    // it was given, even in a test that never reaches Finish.
    ScriptedUi ui_;
    std::optional<RecordingDeviceContext> device_;
    std::optional<GdiRenderer> renderer_;
};

// The character words of a run whose further characters stand at `offsets` design units.
std::vector<std::uint32_t> CharacterWords(const std::string& further,
                                          const std::vector<std::uint32_t>& offsets) {
    // The run's first character is not among these words, since it travels in the run header.
    // There must be at least one offset for each character of `further`, as the index is not
    // checked.
    std::vector<std::uint32_t> words;
    for (std::size_t i = 0; i < further.size(); ++i)
        words.push_back(MakeCharWord(offsets[i], static_cast<std::uint8_t>(further[i])));
    return words;
}

TEST_F(GdiRendererTest, PlacesEachCharacterAtItsRoundedPagePosition) {
    Start(96);
    const auto words = CharacterWords("BCDE", {1000, 2000, 3000, 4000});
    // At 96 dpi, 1000 design units of a 10 pt font (horizontal size 200) are 6.51 pixels.
    renderer_->RenderText(0, 409600, MakeRunHeader(4, 4, 'A'), words.data());
    // Starting half a point in, the positions are rounded from 20480 + o × 200, not
    // accumulated from the first character's pixel.
    renderer_->RenderText(20480, 409600, MakeRunHeader(4, 4, 'A'), words.data());
    // An advance is the difference of two rounded positions. In the first run these are 0, 6.51,
    // 13.02, 19.53 and 26.04, rounded to 0, 7, 13, 20 and 26, which gives 7 6 7 6. The last
    // character has no successor, so its advance is 0.
    EXPECT_THAT(Calls("TextOut"), ElementsAre("TextOut 0 13 \"ABCDE\" [7 6 7 6 0] font1",
                                              "TextOut 1 13 \"ABCDE\" [6 7 6 7 0] font1"));
    Finish();
}

TEST_F(GdiRendererTest, SingleCharacterRunHasOneZeroAdvance) {
    Start(96);
    // With a count of zero further characters there are no words to read, so a null pointer is
    // accepted. The position 40960 is 1.33 pixels, rounded to 1.
    renderer_->RenderText(40960, 0, MakeRunHeader(4, 0, 'X'), nullptr);
    EXPECT_THAT(Calls("TextOut"), ElementsAre("TextOut 1 0 \"X\" [0] font1"));
    Finish();
}

TEST_F(GdiRendererTest, CreatesOneDeviceFontPerEntryOnFirstUse) {
    Start(96);
    const auto words = CharacterWords("B", {1000});
    renderer_->RenderText(0, 0, MakeRunHeader(4, 1, 'A'), words.data());
    renderer_->RenderText(0, 0, MakeRunHeader(4, 1, 'A'), words.data());
    // Switching to entry 0 and back shows that the first font is kept: the fourth call selects
    // font1 again without creating it, and the second call, with font1 still selected, selects
    // nothing.
    renderer_->RenderText(0, 0, MakeRunHeader(0, 1, 'A'), words.data());
    renderer_->RenderText(0, 0, MakeRunHeader(4, 1, 'A'), words.data());

    const FontDescription& arial = GetFontEntry(4).metrics->description;
    const FontDescription& bold = GetFontEntry(0).metrics->description;
    const auto describe = [](const FontDescription& d, const std::string& rest) {
        return "CreateFont \"" + d.faceName + "\" " + std::to_string(d.weight) +
               (d.italic ? " italic " : " upright ") + rest;
    };
    // 10 pt is 13.33 pixels at 96 dpi. Entry 0 is 14 pt high and 12 pt wide: its width is
    // the average character width (904 units) at 240 page units per unit, 7.06 pixels.
    EXPECT_THAT(Calls("CreateFont"),
                ElementsAre(describe(arial, "-13 0 -> font1"), describe(bold, "-19 7 -> font2")));
    EXPECT_THAT(Calls("SelectFont"),
                ElementsAre("SelectFont font1", "SelectFont font2", "SelectFont font1"));
    Finish();
    // Fonts are deleted when the renderer goes, so this must follow Finish. The order of deletion
    // is left open.
    EXPECT_THAT(Calls("DeleteFont"),
                ::testing::UnorderedElementsAre("DeleteFont font1", "DeleteFont font2"));
}

TEST_F(GdiRendererTest, ControlWordsDrawTheRunsAfterThemAtAScaledWidth) {
    Start(96);
    const std::uint32_t halfWidth = kControlWord | 5000;
    const std::uint32_t normalWidth = kControlWord | kNormalTextScale;
    const std::vector<std::uint32_t> words = {
        halfWidth,
        MakeRunHeader(4, 1, 'A'),
        MakeCharWord(1000, 'B'),
        normalWidth,
        MakeRunHeader(4, 1, 'C') | kRunLast | kRunHasX,
        409600,
        MakeCharWord(1000, 'D'),
    };
    // The x word after the second header puts that run at 409600 units, 13.33 pixels. Its D stands
    // at 609600, 19.84 pixels, so the advance is 20 - 13 = 7.
    renderer_->DrawRuns(0, 0, words.data());
    // At half width 1000 units of font 4 are 100000 page units, 3.26 pixels; the face is
    // narrowed to 904 units at 100 page units per unit, 2.94 pixels average width.
    EXPECT_THAT(Calls("TextOut"),
                ElementsAre("TextOut 0 0 \"AB\" [3 0] font1", "TextOut 13 0 \"CD\" [7 0] font2"));
    EXPECT_THAT(Calls("CreateFont"), ElementsAre(::testing::EndsWith("-13 3 -> font1"),
                                                 ::testing::EndsWith("-13 0 -> font2")));
    // A later text starts at normal width again.
    const std::vector<std::uint32_t> plain = {MakeRunHeader(4, 1, 'E') | kRunLast,
                                              MakeCharWord(1000, 'F')};
    renderer_->DrawRuns(0, 0, plain.data());
    // The text reuses font2, the face made for normal width.
    EXPECT_EQ(Calls("TextOut").back(), "TextOut 0 0 \"EF\" [7 0] font2");
    Finish();
}

TEST_F(GdiRendererTest, ScaledStretchEndsWithItsText) {
    Start(96);
    // A text that ends in a scaled run, then another text in the same words.
    std::vector<std::uint32_t> words = {kControlWord | 5000, MakeRunHeader(4, 1, 'A') | kRunLast,
                                        MakeCharWord(1000, 'B')};
    renderer_->DrawRuns(0, 0, words.data());
    // The new text has no control word, so only the renderer itself can end the half width left by
    // the previous text. Its first header lacks kRunLast, so reading goes on to the second run.
    words = {MakeRunHeader(4, 0, 'X'), MakeRunHeader(4, 1, 'C') | kRunLast,
             MakeCharWord(1000, 'D')};
    renderer_->DrawRuns(0, 0, words.data());
    EXPECT_THAT(Calls("TextOut"),
                ElementsAre("TextOut 0 0 \"AB\" [3 0] font1", "TextOut 0 0 \"X\" [0] font2",
                            "TextOut 0 0 \"CD\" [7 0] font2"));
    Finish();
}

TEST_F(GdiRendererTest, ControlWordWithEndBitStopsTheText) {
    Start(96);
    const std::vector<std::uint32_t> words = {kControlWord | kControlEnd | 5000,
                                              MakeRunHeader(4, 0, 'A') | kRunLast};
    renderer_->DrawRuns(0, 0, words.data());
    EXPECT_THAT(Calls("TextOut"), IsEmpty());
    Finish();
}

TEST_F(GdiRendererTest, SetTextColorPassesTheColourAndReturnsThePreviousOne) {
    Start(96);
    // Black, 0, is the colour before any is set.
    EXPECT_EQ(renderer_->SetTextColor(MakeRgb(255, 0, 0)), 0u);
    EXPECT_EQ(renderer_->SetTextColor(0), MakeRgb(255, 0, 0));
    EXPECT_THAT(Calls("SetTextColour"),
                ElementsAre("SetTextColour #FF0000", "SetTextColour #000000"));
    Finish();
}

TEST_F(GdiRendererTest, StandardRulesShareOneHalfPointPen) {
    for (const auto& [dpi, width] :
         std::vector<std::pair<int, std::string>>{{96, "1"}, {288, "2"}}) {
        Start(dpi);
        // Half a point is 0.67 pixels at 96 dpi and 2 at 288, hence the widths 1 and 2. The second
        // rule, with equal width and colour, neither creates nor selects a pen.
        renderer_->RenderRule(0, 0, kPageUnitsPerInch, 0, 20480, 0);
        renderer_->RenderRule(0, 40960, kPageUnitsPerInch, 40960, 20480, 0);
        EXPECT_THAT(Calls("CreateGeometricPen"),
                    ElementsAre("CreateGeometricPen " + width + " flat miter #000000 -> pen1"));
        EXPECT_THAT(Calls("SelectPen"), ElementsAre("SelectPen pen1"));
        EXPECT_THAT(Calls("StrokePath"), ElementsAre("StrokePath pen=pen1", "StrokePath pen=pen1"));
        const std::string inch = std::to_string(dpi);
        EXPECT_THAT(Calls("LineTo"),
                    ElementsAre("LineTo " + inch + " 0",
                                "LineTo " + inch + " " + std::to_string(dpi / 72)));
        Finish();
        EXPECT_THAT(Calls("SelectPen").back(), "SelectPen black-pen");
        EXPECT_EQ(Calls("DeletePen").back(), "DeletePen pen1");
    }
}

TEST_F(GdiRendererTest, OtherRulesGetTheirOwnPenForOneCall) {
    Start(96);
    renderer_->RenderRule(0, 0, 40960, 0, 20480, 0);              // standard
    // A colour of 128 is drawn as the grey #808080, not as a dark red. Three points are exactly 4
    // pixels at 96 dpi.
    renderer_->RenderRule(0, 0, 40960, 0, 122880, 128);           // 3 pt grey
    renderer_->RenderRule(0, 0, 40960, 0, 1, MakeRgb(0, 0, 255)); // thinner than a pixel
    EXPECT_THAT(Calls("CreateGeometricPen"),
                ElementsAre("CreateGeometricPen 1 flat miter #000000 -> pen1",
                            "CreateGeometricPen 4 flat miter #808080 -> pen2",
                            "CreateGeometricPen 1 flat miter #0000FF -> pen3"));
    EXPECT_THAT(Calls("StrokePath"),
                ElementsAre("StrokePath pen=pen1", "StrokePath pen=pen2", "StrokePath pen=pen3"));
    // Each own pen is replaced by the standard pen again and deleted at once.
    EXPECT_THAT(Calls("SelectPen"),
                ElementsAre("SelectPen pen1", "SelectPen pen2", "SelectPen pen1", "SelectPen pen3",
                            "SelectPen pen1"));
    // Read before Finish, so pen1, the shared one, is not yet deleted.
    EXPECT_THAT(Calls("DeletePen"), ElementsAre("DeletePen pen2", "DeletePen pen3"));
    Finish();
}

TEST_F(GdiRendererTest, BoxBrushesDependOnFillAndDevice) {
    struct Case {
        std::int32_t fill;
        bool printing;
        std::string brush;        // as selected when the box is drawn
        std::string createdBrush; // the colour of a brush made for the box, or empty
    };
    // On screen, greys from 201 to 229 use the stock brush, and the cases at 200 and 230 pin both
    // ends of that range. On a printer 210 gets a brush of its own.
    const std::vector<Case> cases = {
        {-1, false, "null-brush", ""},
        {0, false, "white-brush", ""}, // whatever is selected already
        {4210943, false, "brush1", "#FF4040"},
        {4210943, true, "brush1", "#FFFFFF"}, // its lowest byte, 255, as grey
        {201, false, "light-grey-brush", ""},
        {229, false, "light-grey-brush", ""},
        {210, true, "brush1", "#D2D2D2"},
        {200, false, "brush1", "#C8C8C8"},
        {230, false, "brush1", "#E6E6E6"},
        {1, false, "brush1", "#010101"},
    };
    for (const Case& c : cases) {
        Start(72, c.printing);
        // At 72 dpi a pixel is one point, so the corners are 1, 2, 10 and 20. A line width of 0
        // selects the null pen.
        renderer_->RenderRect(40960, 81920, 409600, 819200, c.fill, 0, 0);
        EXPECT_THAT(Calls("Rectangle"),
                    ElementsAre("Rectangle 1 2 10 20 pen=null-pen brush=" + c.brush))
            << c.fill << (c.printing ? " printing" : " on screen");
        const std::vector<std::string> created = Calls("CreateSolidBrush");
        if (c.createdBrush.empty()) {
            EXPECT_THAT(created, IsEmpty()) << c.fill;
        } else {
            EXPECT_THAT(created, ElementsAre("CreateSolidBrush " + c.createdBrush + " -> brush1"))
                << c.fill << (c.printing ? " printing" : " on screen");
        }
        Finish();
    }
}

TEST_F(GdiRendererTest, HollowBoxUsesTheStandardPen) {
    Start(96);
    renderer_->RenderRect(0, 0, 409600, 409600, -1, 20480, 0);
    EXPECT_THAT(Calls("Rectangle"), ElementsAre("Rectangle 0 0 13 13 pen=pen1 brush=null-brush"));
    EXPECT_THAT(Calls("CreateGeometricPen"),
                ElementsAre("CreateGeometricPen 1 flat miter #000000 -> pen1"));
    Finish();
}

TEST_F(GdiRendererTest, OutlinedBoxWithOwnPen) {
    Start(72);
    renderer_->RenderRect(0, 0, 409600, 409600, MakeRgb(192, 255, 192), 81920,
                          MakeRgb(128, 255, 128));
    EXPECT_THAT(Calls("Rectangle"), ElementsAre("Rectangle 0 0 10 10 pen=pen1 brush=brush2"));
    // Pens and brushes share one numbering, and the pen is made first, so the brush is number 2.
    EXPECT_THAT(Calls("Create"), ElementsAre("CreateGeometricPen 2 flat miter #80FF80 -> pen1",
                                             "CreateSolidBrush #C0FFC0 -> brush2"));
    Finish();
}

TEST_F(GdiRendererTest, BoxesThinnerThanTwoPixelsBecomeOnePixelRules) {
    Start(72);
    // One pixel wide: a vertical rule down the middle in the fill colour (no outline).
    renderer_->RenderRect(0, 0, 40960, 409600, 128, 0, 0);
    // Wide but one pixel high, outlined: a horizontal rule in the line colour.
    renderer_->RenderRect(0, 0, 409600, 40960, 128, 20480, MakeRgb(255, 64, 64));
    // No rectangle may appear: both boxes are drawn as lines instead.
    EXPECT_THAT(Calls("Rectangle"), IsEmpty());
    EXPECT_THAT(Calls("CreateGeometricPen"),
                ElementsAre("CreateGeometricPen 1 flat miter #808080 -> pen1",
                            "CreateGeometricPen 1 flat miter #FF4040 -> pen2"));
    // The middle of the first box is half a point in, which rounds to pixel 1.
    EXPECT_THAT(Calls("MoveTo"), ElementsAre("MoveTo 1 0", "MoveTo 0 1"));
    EXPECT_THAT(Calls("LineTo"), ElementsAre("LineTo 1 10", "LineTo 10 1"));
    Finish();
}

TEST_F(GdiRendererTest, UnloadedArtDrawsARedPlaceholderBox) {
    Start(72);
    ArtDrawing art;
    art.SetBounds({-737280, -1474560, 737280, 1474560}, {0, 0});
    // The bounds are relative to the drawing position. The centre is 36, 72 points and the half
    // extents are 18 and 36, giving 18 36 54 108.
    art.Draw({1474560, 2949120}, *renderer_);
    EXPECT_THAT(Calls("Rectangle"),
                ElementsAre("Rectangle 18 36 54 108 pen=null-pen brush=brush1"));
    EXPECT_THAT(Calls("CreateSolidBrush"), ElementsAre("CreateSolidBrush #FF4040 -> brush1"));
    Finish();
}

TEST_F(GdiRendererTest, ArtOutsideTheVisibleAreaIsNotDrawn) {
    Start(72);
    // Narrows the view to 10 points square, while the art spans 99 to 101 points each way.
    renderer_->SetVisible({0, 0, 409600, 409600});
    ArtDrawing art;
    art.SetBounds({-40960, -40960, 40960, 40960}, {0, 0});
    art.Draw({4096000, 4096000}, *renderer_);
    // The whole log is empty, so neither creating the renderer nor setting its visible area
    // touches the device in a recorded way.
    EXPECT_THAT(device_->Calls(), IsEmpty());
    Finish();
}

} // namespace
} // namespace tarq
