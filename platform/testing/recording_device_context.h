#pragma once

// A device that draws nothing and writes down every call that creates, selects, deletes or
// draws, one line each, so tests can check exactly what a renderer asked of the device.
// Queries (resolution, clip box, printer, stock objects) are answered without a line.
// Drawing calls name the objects selected at that moment; objects are named by kind and
// number ("pen3", "brush4", "font1") or by stock name ("black-pen", "null-brush").

#include "platform/device_context.h"
#include "platform/device_object_table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarq::testing {

class RecordingDeviceContext : public DeviceContext {
public:
    struct PenRecord {
        int width = 1;
        LineCap cap = LineCap::kFlat;
        LineJoin join = LineJoin::kMiter;
        RgbColour colour = 0;
    };
    struct FontRecord {
        FontDescription description;
        int height = 0;
        int width = 0;
    };

    explicit RecordingDeviceContext(DeviceResolution resolution = {},
                                    DeviceRect clipBox = {0, 0, 816, 1056}, bool isPrinter = false);

    DeviceResolution Resolution() const override { return resolution_; }
    bool IsPrinter() const override { return isPrinter_; }
    DeviceRect ClipBox() const override { return clipBox_; }

    FontHandle CreateFont(const FontDescription& description, int height, int width) override;
    FontHandle SelectFont(FontHandle font) override;
    void DeleteFont(FontHandle font) override;
    void TextOut(int x, int y, std::span<const std::uint8_t> characters,
                 std::span<const int> advances) override;
    void SetTextColour(RgbColour colour) override;

    PenHandle CreateGeometricPen(int width, LineCap cap, LineJoin join, RgbColour colour) override;
    PenHandle GetStockPen(StockPen pen) override;
    PenHandle SelectPen(PenHandle pen) override;
    void DeletePen(PenHandle pen) override;

    BrushHandle CreateSolidBrush(RgbColour colour) override;
    BrushHandle GetStockBrush(StockBrush brush) override;
    BrushHandle SelectBrush(BrushHandle brush) override;
    void DeleteBrush(BrushHandle brush) override;

    void Rectangle(const DeviceRect& rect) override;

    void BeginPath() override;
    void EndPath() override;
    void AbortPath() override;
    void MoveTo(DevicePoint point) override;
    void LineTo(DevicePoint point) override;
    void BezierTo(DevicePoint control1, DevicePoint control2, DevicePoint end) override;
    void CloseFigure() override;
    void StrokePath() override;
    void FillPath() override;
    void StrokeAndFillPath() override;
    void SetMiterLimit(float limit) override;

    // Every call so far, in order.
    const std::vector<std::string>& Calls() const { return calls_; }
    // The calls whose line starts with `prefix` ("TextOut", "Rectangle", "CreateFont").
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;
    void ClearCalls() { calls_.clear(); }

    // Misuse of the object model: selecting or deleting an object the device does not know,
    // deleting a stock object or one that is still selected. Empty for a well-behaved caller.
    const std::vector<std::string>& Misuses() const { return misuses_; }
    // Objects created and not yet deleted.
    int LiveObjectCount() const;

    const PenRecord* FindPen(PenHandle pen) const;
    const FontRecord* FindFont(FontHandle font) const;
    // The colour of a solid brush, or -1 for stock brushes and unknown ones.
    std::int64_t BrushColour(BrushHandle brush) const;

    PenHandle SelectedPen() const { return objects_.SelectedPen(); }
    BrushHandle SelectedBrush() const { return objects_.SelectedBrush(); }
    FontHandle SelectedFont() const { return objects_.SelectedFont(); }

    // The names used in the call log.
    std::string NameOf(PenHandle pen) const;
    std::string NameOf(BrushHandle brush) const;
    std::string NameOf(FontHandle font) const;

private:
    void Record(std::string call) { calls_.push_back(std::move(call)); }
    std::string Selection() const;

    DeviceResolution resolution_;
    DeviceRect clipBox_;
    bool isPrinter_;
    std::vector<std::string> calls_;
    std::vector<std::string> misuses_;
    DeviceObjectTable<PenRecord, RgbColour, FontRecord> objects_;
};

} // namespace tarq::testing
