/*
 * Exercises the recording device context, which stands in for a drawing surface and turns calls
 * into lines of text. The first test draws with created and stock objects and compares the whole
 * log, then looks up the objects by handle. The second breaks the rules for selecting, deleting
 * and passing arguments, and compares the misuse list, which keeps the order of the calls.
 */
#include "platform/testing/recording_device_context.h"

#include <array>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarq::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(RecordingDeviceContextTest, LogsCallsWithArgumentsAndTheSelectionWhenDrawing) {
    RecordingDeviceContext device;
    const PenHandle pen =
        device.CreateGeometricPen(3, LineCap::kRound, LineJoin::kBevel, MakeRgb(255, 64, 0));
    // Selecting returns the pen selected before, here the default one, which NameOf identifies
    // below.
    const PenHandle previous = device.SelectPen(pen);
    device.SelectBrush(device.GetStockBrush(StockBrush::kNull));
    device.Rectangle({1, 2, 3, 4});
    const FontHandle font = device.CreateFont({"Arial", 700, true}, -13, 5);
    device.SelectFont(font);
    // The quote and 0xBD are logged as \x22 and \xBD, which keeps the quoted text in the log
    // unambiguous.
    const std::array<std::uint8_t, 3> characters = {'A', '"', 0xBD};
    const std::array<int, 3> advances = {7, 6, 0};
    device.TextOut(10, 20, characters, advances);
    device.SetMiterLimit(2.5f);
    // Created objects share one counter across kinds, so the font after pen1 is font2. Drawing
    // lines end with the objects selected at that moment.
    EXPECT_THAT(device.Calls(),
                ElementsAre("CreateGeometricPen 3 round bevel #FF4000 -> pen1", "SelectPen pen1",
                            "SelectBrush null-brush", "Rectangle 1 2 3 4 pen=pen1 brush=null-brush",
                            "CreateFont \"Arial\" 700 italic -13 5 -> font2", "SelectFont font2",
                            "TextOut 10 20 \"A\\x22\\xBD\" [7 6 0] font2", "SetMiterLimit 2.5"));
    EXPECT_EQ(device.NameOf(previous), "black-pen");
    ASSERT_NE(device.FindPen(pen), nullptr);
    EXPECT_EQ(device.FindPen(pen)->width, 3);
    EXPECT_EQ(device.FindFont(font)->height, -13);
    // The pen and the font count; the stock brush does not.
    EXPECT_EQ(device.LiveObjectCount(), 2);
    EXPECT_THAT(device.Misuses(), IsEmpty());
}

TEST(RecordingDeviceContextTest, ReportsMisuseOfTheObjectModel) {
    RecordingDeviceContext device;
    const BrushHandle brush = device.CreateSolidBrush(0);
    device.SelectBrush(brush);
    device.DeleteBrush(brush);                              // still selected
    device.DeletePen(device.GetStockPen(StockPen::kBlack)); // a stock object
    device.SelectPen(PenHandle{999});                       // never created
    device.DeleteFont(FontHandle{998});                     // never created
    const std::array<std::uint8_t, 2> characters = {'A', 'B'};
    const std::array<int, 1> advances = {0};
    device.TextOut(0, 0, characters, advances); // one advance short
    EXPECT_THAT(device.Misuses(),
                ElementsAre("DeleteBrush of selected brush1", "DeletePen of stock black-pen",
                            "SelectPen of unknown pen999", "DeleteFont of unknown font998",
                            "TextOut with 2 characters and 1 advances"));
    // The brush is gone although its deletion was reported as a misuse.
    EXPECT_EQ(device.LiveObjectCount(), 0);
}

} // namespace
} // namespace tarq::testing
