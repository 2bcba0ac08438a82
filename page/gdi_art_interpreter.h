#pragma once

// Draws the commands of an ArtDrawing on a device: PostScript-style path construction and
// painting with grey levels (0 black, 1 the paper colour), line width, caps, joins and the
// miter limit. One interpreter draws one drawing and releases what it created when done.

#include "platform/device_context.h"
#include "platform/ui_services.h"

#include <cstdint>
#include <optional>

namespace tarq {

// The paper colour on which highlights are drawn; on any other paper they are left out.
inline constexpr RgbColour kHighlightPaper = MakeRgb(64, 192, 255);
inline constexpr RgbColour kHighlightFill = MakeRgb(192, 255, 255);

class GdiArtInterpreter {
public:
    // The art's point (0, 0) lands on the page point (x, y), in page units; the scale is in
    // device pixels per inch.
    GdiArtInterpreter(DeviceContext& device, UiServices& ui, RgbColour paper, std::int32_t scaleX,
                      std::int32_t scaleY, std::int32_t x, std::int32_t y);

    // Runs the NUL-terminated `commands` with their `operands`. An unknown command shows
    // "Terminating draw with %c.\n" and ends the drawing; what was drawn before stays.
    void Run(const char* commands, const float* operands);

private:
    DevicePoint NextPoint();
    float NextOperand() { return *operands_++; }
    void Stroke();
    void Fill();
    void StrokeAndFill();
    void DrawHighlight();
    void UpdateBrush();
    void UpdatePen();
    void SetWidth(float points);
    void SetCap(char code);
    void SetJoin(char code);
    void Finish();

    DeviceContext& device_;
    UiServices& ui_;
    RgbColour paper_;
    float originX_;
    float originY_;
    float kx_;
    float ky_;
    const float* operands_ = nullptr;
    DevicePoint current_;
    DevicePoint figureStart_;

    // Grey levels below 0 are unset.
    float fillGrey_ = -2;
    float strokeGrey_ = -2;
    float brushGrey_ = -2;
    float penGrey_ = -2;
    int widthPixels_ = 1;
    std::optional<LineCap> cap_;
    std::optional<LineJoin> join_;
    bool penDirty_ = false;

    PenHandle previousPen_;
    BrushHandle previousBrush_;
    PenHandle artPen_;
    BrushHandle artBrush_;
};

} // namespace tarq
