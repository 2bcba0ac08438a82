#pragma once

// The renderer that draws pages on a device: the screen in the view, the printer when
// printing, images and vector files for output. Page units become device pixels at the scale
// it is given; every character of a run is placed at its own rounded position; rules and
// boxes get pens and brushes by their width and colour; art commands are interpreted with the
// device's path operations. On a printer, box fills are drawn as grey levels.
//
// A renderer lives for one drawing pass. The device must be prepared for text drawn on its
// baseline with a transparent background; the renderer puts back the pen and font it
// replaced and deletes everything it created when it is destroyed. The font table must have
// been loaded (LoadFonts) before text is drawn.

#include "page/gdi_font_cache.h"
#include "page/renderer.h"
#include "platform/device_context.h"
#include "platform/ui_services.h"

#include <cstdint>

namespace tarq {

class GdiRenderer : public Renderer {
public:
    // `scaleX` and `scaleY` are device pixels per inch with zoom applied; `paper` is the
    // colour of grey level 1 in art. Set the visible rectangle (SetClip) before drawing.
    GdiRenderer(std::int32_t scaleX, std::int32_t scaleY, DeviceContext& device, RgbColour paper,
                UiServices& ui);
    ~GdiRenderer() override;
    GdiRenderer(const GdiRenderer&) = delete;
    GdiRenderer& operator=(const GdiRenderer&) = delete;

    PageColour SetTextColor(PageColour colour) override;
    const std::uint32_t* HandleControl(std::int32_t& x, std::int32_t originX, std::int32_t originY,
                                       const std::uint32_t* control) override;
    bool IsDeviceRenderer() const override { return true; }
    void RenderRule(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                    std::int32_t lineWidth, PageColour colour) override;
    void RenderRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                    std::int32_t fill, std::int32_t lineWidth, PageColour lineColour) override;
    void RenderLineArt(std::int32_t x, std::int32_t y, const char* commands, const float* operands,
                       const PageRect* bounds) override;
    void RenderText(std::int32_t x, std::int32_t y, std::uint32_t header,
                    const std::uint32_t* characters) override;

private:
    // The pen selected for a rule or a box outline; see SelectLinePen.
    struct LinePen {
        PenHandle created;  // made for this one call, deleted after it
        PenHandle previous; // to select again after the call
    };
    LinePen SelectLinePen(std::int32_t lineWidth, PageColour colour);
    void ReleaseLinePen(const LinePen& pen);
    void SelectTextFont(int font);
    // The text scale in ten-thousandths for the run whose character words start at
    // `characters`.
    std::uint32_t TextScaleAt(const std::uint32_t* characters) const;

    DeviceContext& device_;
    RgbColour paper_;
    UiServices& ui_;
    PageColour textColour_ = 0;

    GdiFontCache fonts_;
    int currentFont_ = -1;
    std::uint32_t currentScale_ = 0;
    std::uint16_t horizontalSize_ = 0;
    FontHandle replacedFont_;

    PenHandle standardPen_;
    bool standardPenSelected_ = false;
    PenHandle replacedPen_;

    // The words of a run text drawn at a scale other than normal width, set by HandleControl:
    // runs whose character words lie in [scaledFrom_, scaledTo_) use scaledScale_.
    const std::uint32_t* scaledFrom_ = nullptr;
    const std::uint32_t* scaledTo_ = nullptr;
    std::uint32_t scaledScale_ = 0;
};

} // namespace tarq
