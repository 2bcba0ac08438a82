#pragma once

// The abstract render interface: layouts draw page elements through it in page units, and a
// concrete renderer converts them to device units and issues the device calls. A renderer
// lives for one drawing pass; its scale is set at construction and its visible rectangle with
// SetClip before anything is drawn.

#include "page/page_geometry.h"
#include "page/page_viewport.h"

#include <cstdint>

namespace tarq {

// Colours: values below 256 are grey levels (v: red = green = blue = v; 0 black, 255 white);
// 256 and above are RGB values (red in bits 0-7, green 8-15, blue 16-23).
using PageColour = std::uint32_t;

class Renderer : public PageViewport {
public:
    using PageViewport::PageViewport;
    ~Renderer() override;

    // Sets the colour of the text drawn after it; returns the previous one.
    virtual PageColour SetTextColor(PageColour colour) = 0;

    // Handles the control word at `control` met while drawing a run text (`x` is the pen x,
    // updated in place; the origin is that of the text). Returns the word to continue from,
    // or null to end the text. By default control words are stepped over and bit 27 ends the
    // text.
    virtual const std::uint32_t* HandleControl(std::int32_t& x, std::int32_t originX,
                                               std::int32_t originY, const std::uint32_t* control);

    // True for renderers that draw on a device (screen, printer), false for measuring or
    // recording ones.
    virtual bool IsDeviceRenderer() const { return false; }

    // A straight line of `lineWidth` page units.
    virtual void RenderRule(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                            std::int32_t lineWidth, PageColour colour) = 0;

    // A box. `fill`: 0 the brush in use, negative hollow, otherwise a colour as above.
    // `lineWidth` 0 draws no outline.
    virtual void RenderRect(std::int32_t left, std::int32_t top, std::int32_t right,
                            std::int32_t bottom, std::int32_t fill, std::int32_t lineWidth,
                            PageColour lineColour) = 0;

    // A vector drawing whose point (0, 0) lands on (x, y): NUL-terminated command letters and
    // their operands. `bounds` may be null.
    virtual void RenderLineArt(std::int32_t x, std::int32_t y, const char* commands,
                               const float* operands, const PageRect* bounds) = 0;

    // One run of text with its baseline's left end at (x, y): `header` is the run header with
    // bits 27 and up cleared, `characters` its further character words (see run_text.h).
    virtual void RenderText(std::int32_t x, std::int32_t y, std::uint32_t header,
                            const std::uint32_t* characters) = 0;

    // Draws a whole run text (run_text.h) whose origin is (originX, originY), run by run
    // through RenderText; control words go to HandleControl. A null text draws nothing.
    void DrawRuns(std::int32_t originX, std::int32_t originY, const std::uint32_t* runs);
};

} // namespace tarq
