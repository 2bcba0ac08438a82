/*
 * Draws line art through GdiRenderer onto a device that records its calls as text, and compares
 * those calls with the expected ones. Most tests hand the renderer a string of one-letter commands
 * and a flat list of operands, which the commands consume from left to right. The last few start
 * from EPS text instead, which ReadArt turns into an ArtDrawing that places itself on the page.
 * Page positions are given in units of 40960 to the point, and art coordinates in points with y
 * upwards. Pens, brushes and paths follow the GDI rules: objects are created, selected, deselected
 * and then deleted.
 */
#include "page/art_drawing.h"
#include "page/art_reader.h"
#include "page/gdi_art_interpreter.h"
#include "page/gdi_renderer.h"
#include "page/page_units.h"
#include "platform/testing/recording_device_context.h"
#include "platform/testing/scripted_ui.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace tarq {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RecordingDeviceContext;

constexpr RgbColour kWhite = MakeRgb(255, 255, 255);

// The device calls in the order they were made, and the messages shown to the user, copied out so
// that they outlive the device and the UI.
struct ArtRun {
    std::vector<std::string> calls;
    std::vector<std::string> messages;
};

// Draws `commands` with `operands` with the art's (0, 0) at page point (x, y), and checks
// that the drawing put back the device's pen and brush and deleted what it made.
ArtRun DrawArt(const std::string& commands, const std::vector<float>& operands, int dpi = 72,
               std::int32_t x = 0, std::int32_t y = 0, RgbColour paper = kWhite) {
    RecordingDeviceContext device(DeviceResolution{dpi, dpi});
    ScriptedUi ui;
    {
        // The inner scope ends the renderer before live objects are counted, so anything it frees
        // in its destructor is not taken for a leak. The selected pen and brush are checked inside
        // it, because the drawing itself has to restore them.
        GdiRenderer renderer(dpi, dpi, device, paper, ui);
        // No operand count is passed, so the vector must hold as many values as the commands take:
        // "mlS" reads two pairs.
        renderer.RenderLineArt(x, y, commands.c_str(), operands.data(), nullptr);
        EXPECT_EQ(device.NameOf(device.SelectedPen()), "black-pen") << commands;
        EXPECT_EQ(device.NameOf(device.SelectedBrush()), "white-brush") << commands;
    }
    EXPECT_EQ(device.LiveObjectCount(), 0) << commands;
    EXPECT_THAT(device.Misuses(), IsEmpty()) << commands;
    return {device.Calls(), ui.MessageTexts()};
}

// Keeps the calls in order. The match is on the start of the text, so "FillPath" and "StrokePath"
// do not pick up "StrokeAndFillPath".
std::vector<std::string> Matching(const ArtRun& run, const std::string& prefix) {
    std::vector<std::string> matching;
    for (const std::string& call : run.calls) {
        if (call.starts_with(prefix))
            matching.push_back(call);
    }
    return matching;
}

TEST(GdiArtTest, MapsArtPointsWithYUpAroundTheOrigin) {
    // At 96 dpi a point is 4/3 pixel: (10 + 1.5) pt → 15.33, (100 − 2) pt → 130.67.
    const ArtRun run = DrawArt("mlS", {1.5f, 2, -10, -20}, 96, 10 * 40960, 100 * 40960);
    // The second point is (10 - 10, 100 + 20) pt, which is pixel (0, 160). Painting opens a new
    // path straight away, and that empty path is aborted at the end before brush and pen are put
    // back.
    EXPECT_THAT(run.calls, ElementsAre("SelectPen black-pen", "SelectBrush black-brush",
                                       "BeginPath", "MoveTo 15 131", "LineTo 0 160", "EndPath",
                                       "StrokePath pen=black-pen", "BeginPath", "AbortPath",
                                       "SelectBrush white-brush", "SelectPen black-pen"));
}

// Device coordinates are held to plus or minus 2^30, infinities included, and a NaN becomes 0. The
// y sign is turned over before the limit applies, so a huge negative y lands at the positive edge.
TEST(GdiArtTest, PointsBeyondTheDeviceRangeDrawAtItsEdge) {
    const float infinity = std::numeric_limits<float>::infinity();
    const struct {
        float x;
        float y;
        const char* moveTo;
    } cases[] = {
        {3.25926e26f, -3.25926e26f, "MoveTo 1073741824 1073741824"},
        {-infinity, infinity, "MoveTo -1073741824 -1073741824"},
        {std::numeric_limits<float>::quiet_NaN(), 5, "MoveTo 0 -5"},
    };
    for (const auto& [x, y, moveTo] : cases) {
        EXPECT_THAT(Matching(DrawArt("mS", {x, y}), "MoveTo"), ElementsAre(moveTo))
            << x << " " << y;
    }
}

TEST(GdiArtTest, CurvesTakeTheirControlPoints) {
    // v: the current point is the first control point; y: the end point is the second.
    const ArtRun run = DrawArt("mcvyhS", {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8}, 72,
                               0, 100 * 40960);
    // With the origin 100 pt down, an art point (n, n) becomes n, 100 - n. The v curve therefore
    // starts with 3 97, where the c curve ended, and the y curve gives 7 93 twice. The pair 8, 8
    // is left over, as h and S take no operands.
    EXPECT_THAT(Matching(run, "BezierTo"),
                ElementsAre("BezierTo 1 99 2 98 3 97", "BezierTo 3 97 4 96 5 95",
                            "BezierTo 6 94 7 93 7 93"));
    EXPECT_THAT(Matching(run, "CloseFigure"), ElementsAre("CloseFigure"));
}

// Levels are limited to the range from 0 (black) to 1 (the paper colour), so 1.5 acts as 1 and -1
// as 0. Black uses the stock brush and creates nothing, and it is also the level before any g.
TEST(GdiArtTest, GreyFillsFromTheFillLevel) {
    struct Case {
        std::string commands;
        std::vector<float> operands;
        std::string createdBrush; // empty when the black stock brush serves
    };
    const std::vector<Case> cases = {
        {"f", {}, ""},
        {"gf", {0.5f}, "#808080"}, // floor(0.5 × 255 + 0.5) = 128
        {"gF", {0.25f}, "#404040"},
        {"gf", {1}, "#FAF0E6"}, // white is the paper colour
        {"gf", {1.5f}, "#FAF0E6"},
        {"gf", {0}, ""},
        {"gf", {-1}, ""},
    };
    for (const Case& c : cases) {
        // The paper is off-white, #FAF0E6, so that a fill in the paper colour cannot be mistaken
        // for one in fixed white.
        const ArtRun run = DrawArt(c.commands, c.operands, 72, 0, 0, MakeRgb(250, 240, 230));
        const std::string label =
            c.commands + " " + std::to_string(c.operands.empty() ? 0 : c.operands[0]);
        if (c.createdBrush.empty()) {
            EXPECT_THAT(Matching(run, "CreateSolidBrush"), IsEmpty()) << label;
            EXPECT_THAT(Matching(run, "FillPath"), ElementsAre("FillPath brush=black-brush"))
                << label;
            continue;
        }
        EXPECT_THAT(Matching(run, "CreateSolidBrush"),
                    ElementsAre("CreateSolidBrush " + c.createdBrush + " -> brush1"))
            << label;
        EXPECT_THAT(Matching(run, "FillPath"), ElementsAre("FillPath brush=brush1")) << label;
    }
}

// Setting 0.5 a second time keeps brush1. The change to 0.75 makes brush2 with floor(0.75 × 255 +
// 0.5) = 191, or BF, and 0 goes back to the stock brush for both the combined operator and the
// fill.
TEST(GdiArtTest, BrushIsRebuiltOnlyWhenTheFillLevelChanges) {
    const ArtRun run = DrawArt("gfgfgfgBf", {0.5f, 0.5f, 0.75f, 0});
    EXPECT_THAT(
        Matching(run, "CreateSolidBrush"),
        ElementsAre("CreateSolidBrush #808080 -> brush1", "CreateSolidBrush #BFBFBF -> brush2"));
    EXPECT_THAT(Matching(run, "FillPath"),
                ElementsAre("FillPath brush=brush1", "FillPath brush=brush1",
                            "FillPath brush=brush2", "FillPath brush=black-brush"));
    EXPECT_THAT(Matching(run, "StrokeAndFillPath"),
                ElementsAre(::testing::EndsWith("brush=black-brush")));
    // Each replaced brush is deselected before it is deleted.
    EXPECT_THAT(Matching(run, "DeleteBrush"),
                ElementsAre("DeleteBrush brush1", "DeleteBrush brush2"));
}

// The digits after J and j are part of the command string, while w, G and g read from the
// operands. Several changes before one stroke make a single pen, so w, J1 and j1 together give
// just pen1.
TEST(GdiArtTest, PenIsRebuiltWhenWidthCapJoinOrFillLevelChange) {
    // 72 dpi: one pixel per point.
    const ArtRun run = DrawArt("wJ1j1SGSwS"
                               "J0j0S"
                               "J2j2S"
                               "gS",
                               {2, 0.5f, 3, 0.25f});
    EXPECT_THAT(Matching(run, "CreateGeometricPen"),
                ElementsAre("CreateGeometricPen 2 round round #000000 -> pen1",
                            // G alone does not rebuild; the next change picks it up.
                            "CreateGeometricPen 3 round round #808080 -> pen2",
                            "CreateGeometricPen 3 flat miter #808080 -> pen3",
                            "CreateGeometricPen 3 square bevel #808080 -> pen4",
                            // A new fill level rebuilds the pen too.
                            "CreateGeometricPen 3 square bevel #808080 -> pen5"));
    // Six strokes with five pens: the second stroke comes after G alone and still uses pen1.
    EXPECT_THAT(Matching(run, "StrokePath"),
                ElementsAre("StrokePath pen=pen1", "StrokePath pen=pen1", "StrokePath pen=pen2",
                            "StrokePath pen=pen3", "StrokePath pen=pen4", "StrokePath pen=pen5"));
}

// A w with a new width follows each G, because G by itself does not rebuild the pen. Level 0
// strokes in black, 1 in the paper colour and 0.5 in #808080, the same scale as for fills.
TEST(GdiArtTest, StrokeGreyLevels) {
    const ArtRun run =
        DrawArt("GwSGwSGwS", {0, 2, 1, 3, 0.5f, 4}, 72, 0, 0, MakeRgb(250, 240, 230));
    EXPECT_THAT(Matching(run, "CreateGeometricPen"),
                ElementsAre(::testing::EndsWith("#000000 -> pen1"),
                            ::testing::EndsWith("#FAF0E6 -> pen2"),
                            ::testing::EndsWith("#808080 -> pen3")));
}

TEST(GdiArtTest, StrokesBeforeCapsAndJoinsUseFlatCapsAndMiterJoins) {
    const ArtRun run = DrawArt("wS", {3});
    EXPECT_THAT(Matching(run, "CreateGeometricPen"),
                ElementsAre("CreateGeometricPen 3 flat miter #000000 -> pen1"));
    // Without any pen change the black stock pen strokes.
    EXPECT_THAT(Matching(DrawArt("S", {}), "StrokePath"), ElementsAre("StrokePath pen=black-pen"));
}

// Widths are converted to pixels, rounded and raised to at least 1. For example 1.2 pt at 96 dpi
// is 1.6 pixels and becomes 2, 0.5 pt at 300 dpi is 2.08 and becomes 2, and 0.1 pt at 72 dpi would
// round to 0 but stays 1.
TEST(GdiArtTest, LineWidthsRoundToPixelsAndNeverVanish) {
    struct Case {
        float points;
        int dpi;
        std::string width;
    };
    const std::vector<Case> cases = {
        {0.1f, 72, "1"}, {0.75f, 96, "1"}, {1.2f, 96, "2"}, {0, 300, "1"}, {0.5f, 300, "2"},
    };
    for (const Case& c : cases) {
        const ArtRun run = DrawArt("wJ0S", {c.points}, c.dpi);
        EXPECT_THAT(Matching(run, "CreateGeometricPen"),
                    ElementsAre("CreateGeometricPen " + c.width + " flat miter #000000 -> pen1"))
            << c.points << " pt at " << c.dpi;
    }
}

TEST(GdiArtTest, ClosingOperatorsCloseTheFigureFirst) {
    const ArtRun run = DrawArt("msmb", {0, 0, 1, 1});
    // Shows that the calls occur but not in which order; the slice below checks the order for s.
    EXPECT_THAT(run.calls,
                ::testing::IsSupersetOf({"CloseFigure", "StrokePath pen=black-pen",
                                         "StrokeAndFillPath pen=black-pen brush=black-brush"}));
    const std::vector<std::string> expectedOrder = {"MoveTo 0 0", "CloseFigure", "EndPath",
                                                    "StrokePath pen=black-pen"};
    // Skips the two selections and the BeginPath that open the drawing. CloseFigure has to come
    // before EndPath, since GDI adds figures to a path while it is open.
    EXPECT_EQ(std::vector<std::string>(run.calls.begin() + 3, run.calls.begin() + 7),
              expectedOrder);
}

TEST(GdiArtTest, NewPathDiscardsAndMiterLimitGoesToTheDevice) {
    const ArtRun run = DrawArt("mnMS", {1, 1, 4});
    // The slice drops the two selections at the start and the abort and two selections at the end.
    // The n shows up as a second BeginPath with no painting between, so the point moved to before
    // it is lost.
    EXPECT_THAT(std::vector<std::string>(run.calls.begin() + 2, run.calls.end() - 3),
                ElementsAre("BeginPath", "MoveTo 1 -1", "BeginPath", "SetMiterLimit 4", "EndPath",
                            "StrokePath pen=black-pen", "BeginPath"));
}

// The operands are a flat list, so after an unknown command there is no telling where the next
// command's values start. The drawing stops there, but pen and brush are still put back and pen1
// is deleted.
TEST(GdiArtTest, UnknownCommandEndsTheDrawingWithAMessage) {
    const ArtRun run = DrawArt("wSZmS", {2, 1, 1});
    EXPECT_THAT(run.messages, ElementsAre("Terminating draw with Z.\n"));
    // What came before stays; nothing after it is drawn.
    EXPECT_THAT(Matching(run, "StrokePath"), ElementsAre("StrokePath pen=pen1"));
    EXPECT_THAT(Matching(run, "MoveTo"), IsEmpty());
    EXPECT_THAT(Matching(run, "DeletePen"), ElementsAre("DeletePen pen1"));
}

TEST(GdiArtTest, HighlightIsFilledOnlyOnTheHighlightPaper) {
    const std::vector<float> corners = {0, 0, 10, 0, 10, 10};
    // On white paper Q paints nothing, so the one fill is the one made by f.
    EXPECT_THAT(Matching(DrawArt("gfQ", {0.5f, 0, 0, 10, 0, 10, 10}), "FillPath"),
                ElementsAre("FillPath brush=brush1"));
    const ArtRun run =
        DrawArt("gfQ", {0.5f, 0, 0, 10, 0, 10, 10}, 72, 0, 20 * 40960, kHighlightPaper);
    EXPECT_THAT(Matching(run, "CreateSolidBrush"),
                ElementsAre(::testing::StartsWith("CreateSolidBrush #808080"),
                            "CreateSolidBrush #C0FFFF -> brush2"));
    // Q gives three corners and the fourth is P3 + P1 - P2, here (10 + 0 - 10, 10 + 0 - 0) = (0,
    // 10). With the origin 20 pt down it becomes pixel (0, 10).
    EXPECT_THAT(Matching(run, "LineTo"),
                ElementsAre("LineTo 10 20", "LineTo 10 10", "LineTo 0 10"));
    EXPECT_THAT(Matching(run, "FillPath"),
                ElementsAre("FillPath brush=brush1", "FillPath brush=brush2"));
    // The art's own brush is selected again after the highlight.
    EXPECT_THAT(Matching(run, "SelectBrush"),
                ElementsAre("SelectBrush black-brush", "SelectBrush brush1", "SelectBrush brush2",
                            "SelectBrush brush1", "SelectBrush white-brush"));
}

TEST(GdiArtTest, HighlightCornerBeyondTheDeviceRangeIsDrawnAtItsEdge) {
    // Corners at the farthest pixels: the fourth, P3 + P1 - P2, lies three times as far out.
    const ArtRun run = DrawArt("gfQ", {0.5f, 1e12f, 1e12f, -1e12f, -1e12f, 1e12f, 1e12f}, 72, 0, 0,
                               kHighlightPaper);
    // Three times 2^30 does not fit a signed 32-bit integer, so the fourth corner must be worked
    // out in a wider type and limited afterwards. It ends on the same edge pixel as the third.
    EXPECT_THAT(Matching(run, "LineTo"),
                ElementsAre("LineTo -1073741824 1073741824", "LineTo 1073741824 -1073741824",
                            "LineTo 1073741824 -1073741824"));
}

// The art file of one `stroke` (its path commands) inside the bounding box `box`, read and
// drawn at `origin` at 72 dpi on a renderer that sees `visible`.
ArtRun DrawReadStroke(const std::string& box, const std::string& stroke, const PagePoint& origin,
                      const PageRect& visible) {
    // Builds a small EPS file in memory. The bounding box matters as much as the stroke, because
    // the drawing is placed by the centre of its box.
    const std::string file = "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Vexeldraw v1.0\n"
                             "%VexeldrawStats: 3 4 0\n%%HiResBoundingBox: " +
                             box + "\n%%EndProlog\n" + stroke + "\nS\n";
    std::istringstream in(file);
    std::ostringstream diagnostics;
    ArtDrawing art;
    EXPECT_TRUE(ReadArt(in, diagnostics, art)) << diagnostics.str();

    RecordingDeviceContext device(DeviceResolution{72, 72});
    ScriptedUi ui;
    GdiRenderer renderer(72, 72, device, kWhite, ui);
    renderer.SetVisible(visible);
    art.Draw(origin, renderer);
    // The calls are copied while the renderer still exists, so anything its destructor does is not
    // in the list.
    return {device.Calls(), ui.MessageTexts()};
}

TEST(GdiArtTest, DrawsAReadDrawingAroundItsCentre) {
    // The box's centre (15, 20) lands on page point (50, 50) pt; the box is 10 by 20 pt.
    const ArtRun run = DrawReadStroke("10 10 20 30", "10 10 m\n20 30 l", {50 * 40960, 50 * 40960},
                                      {0, 0, 100 * 40960, 100 * 40960});
    // The start (10, 10) lies 5 pt left of the centre and 10 pt below it, giving (45, 60). The end
    // (20, 30) lies as far on the other side, giving (55, 40).
    EXPECT_THAT(Matching(run, "MoveTo"), ElementsAre("MoveTo 45 60"));
    EXPECT_THAT(Matching(run, "LineTo"), ElementsAre("LineTo 55 40"));
}

TEST(GdiArtTest, ADrawingWhoseOriginLiesPastThePageUnitRangeStandsAtItsEnd) {
    // The box's centre is 190 pt left of the art's (0, 0), drawn 50 pt before the range's
    // end: the art's origin would lie 140 pt past the end, so it stands at the end, and the
    // stroke starts 200 pt left of that.
    constexpr auto kMost = std::numeric_limits<std::int32_t>::max();
    const ArtRun run =
        DrawReadStroke("-200 -10 -180 10", "-200 0 m\n-180 0 l", {kMost - 50 * 40960, 0},
                       {std::numeric_limits<std::int32_t>::min(), -kMost, kMost, kMost});
    // The range ends at 2147483647 / 40960, about 52428.8 pt, so the stroke starts at 52228.8 and
    // rounds to pixel 52229. Without the limit the origin's sum would overflow 32 bits.
    const long firstX = std::lround(static_cast<double>(kMost) / 40960 - 200);
    EXPECT_THAT(Matching(run, "MoveTo"), ElementsAre("MoveTo " + std::to_string(firstX) + " 0"));
}

// Runs a real art file through reading and drawing. It finds the file through TARQ_SOURCE_DIR,
// which must be set to the source tree or the test fails at once.
TEST(GdiArtTest, DrawsTheShippedChassisArtCleanly) {
    const char* source = std::getenv("TARQ_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream in(std::string(source) + "/data/sample/art/chassis_blk.eps", std::ios::binary);
    std::ostringstream diagnostics;
    ArtDrawing art;
    ASSERT_TRUE(ReadArt(in, diagnostics, art)) << diagnostics.str();

    RecordingDeviceContext device(DeviceResolution{96, 96});
    ScriptedUi ui;
    {
        GdiRenderer renderer(96, 96, device, kWhite, ui);
        renderer.SetVisible({0, 0, 200 * 40960, 200 * 40960});
        art.Draw({100 * 40960, 100 * 40960}, renderer);
    }
    EXPECT_THAT(ui.MessageTexts(), IsEmpty());
    EXPECT_THAT(device.Misuses(), IsEmpty());
    EXPECT_EQ(device.LiveObjectCount(), 0);
    // An empty drawing would pass the checks above, so at least one stroke and one fill are
    // required.
    EXPECT_FALSE(device.CallsStartingWith("StrokePath").empty());
    EXPECT_FALSE(device.CallsStartingWith("FillPath").empty());
    // Every point lands inside the drawing's box: 56 by 108 pt around (100, 100) pt.
    for (const std::string& call : device.Calls()) {
        if (!call.starts_with("MoveTo") && !call.starts_with("LineTo"))
            continue;
        // Both "MoveTo " and "LineTo " are seven characters long, so one offset reaches the
        // coordinates of either call. Curve calls are skipped above and their points are not
        // checked.
        std::istringstream words(call.substr(7));
        int x = 0, y = 0;
        words >> x >> y;
        // Points become pixels by 96 / 72, with one pixel of slack for rounding: x may run from 95
        // to 171 and y from 60 to 206.
        EXPECT_GE(x, (100 - 28) * 96 / 72 - 1) << call;
        EXPECT_LE(x, (100 + 28) * 96 / 72 + 1) << call;
        EXPECT_GE(y, (100 - 54) * 96 / 72 - 1) << call;
        EXPECT_LE(y, (100 + 54) * 96 / 72 + 1) << call;
    }
}

} // namespace
} // namespace tarq
