#include "page/gdi_renderer.h"

#include "page/fonts.h"
#include "page/gdi_art_interpreter.h"
#include "page/page_units.h"
#include "page/run_text.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>

namespace tarq {
namespace {

// The most common line on the pages: 0.5 pt, black.
constexpr std::int32_t kStandardRuleWidth = 20480;
// Box fills from this range show the light grey stock brush on screen.
constexpr std::int32_t kLightGreyFillFirst = 201;
constexpr std::int32_t kLightGreyFillLast = 229;

constexpr std::int64_t kLeastDeviceUnit = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMostDeviceUnit = std::numeric_limits<std::int32_t>::max();

// A device distance or position that may not fit in 32 bits, at the nearer end of the range.
std::int32_t ClampToDevice(std::int64_t device) {
    return static_cast<std::int32_t>(std::clamp(device, kLeastDeviceUnit, kMostDeviceUnit));
}

// A page position in device pixels, rounded as MulDiv rounds, for positions that may not fit
// in 32 bits (a character far into a long run).
std::int32_t ScaleToDevice(std::int64_t page, std::int32_t pixelsPerInch) {
    return ClampToDevice(MulDiv(page, pixelsPerInch, kPageUnitsPerInch));
}

// Colours below 256 are grey levels, the others RGB values.
RgbColour DeviceColour(PageColour colour) {
    if (colour < 256)
        return MakeRgb(static_cast<int>(colour), static_cast<int>(colour),
                       static_cast<int>(colour));
    return colour;
}

} // namespace

GdiRenderer::GdiRenderer(std::int32_t scaleX, std::int32_t scaleY, DeviceContext& device,
                         RgbColour paper, UiServices& ui)
    : Renderer(scaleX, scaleY), device_(device), paper_(paper), ui_(ui), fonts_(device, scaleY) {}

GdiRenderer::~GdiRenderer() {
    // The cached fonts are deleted after this body, once the replaced font is back.
    if (currentFont_ >= 0)
        device_.SelectFont(replacedFont_);
    if (standardPenSelected_)
        device_.SelectPen(replacedPen_);
    if (standardPen_)
        device_.DeletePen(standardPen_);
}

PageColour GdiRenderer::SetTextColor(PageColour colour) {
    const PageColour previous = textColour_;
    textColour_ = colour;
    device_.SetTextColour(colour);
    return previous;
}

const std::uint32_t* GdiRenderer::HandleControl(std::int32_t& /*x*/, std::int32_t /*originX*/,
                                                std::int32_t /*originY*/,
                                                const std::uint32_t* control) {
    // A control word ends whatever stretch came before it.
    scaledFrom_ = scaledTo_ = nullptr;
    if (*control & kControlEnd)
        return nullptr;
    const std::uint32_t scale = *control & 0xFFFF;
    if (scale == 0 || scale == kNormalTextScale)
        return control + 1;

    // DrawRuns goes on drawing the runs after the control word; mark how far this scale
    // reaches (the next control word or the end of the text) so RenderText can tell.
    const std::uint32_t* word = control + 1;
    for (;;) {
        const std::uint32_t header = *word;
        if (IsControlWord(header))
            break;
        word += 1 + ((header & kRunHasX) ? 1 : 0) + ((header & kRunHasY) ? 1 : 0) +
                RunFurtherCount(header);
        if (header & kRunLast)
            break;
    }
    scaledFrom_ = control + 1;
    scaledTo_ = word;
    scaledScale_ = scale;
    return control + 1;
}

std::uint32_t GdiRenderer::TextScaleAt(const std::uint32_t* characters) const {
    // The character words of a run in the stretch lie after its header and at most at the
    // stretch's end (a last run without further characters ends exactly there).
    const std::less<const std::uint32_t*> before;
    if (scaledFrom_ && before(scaledFrom_, characters) && !before(scaledTo_, characters))
        return scaledScale_;
    return kNormalTextScale;
}

void GdiRenderer::SelectTextFont(int font) {
    const FontEntry& entry = GetFontEntry(font);
    horizontalSize_ = currentScale_ == kNormalTextScale
                          ? entry.horizontalSize
                          : static_cast<std::uint16_t>(MulDiv(
                                entry.horizontalSize, static_cast<std::int32_t>(currentScale_),
                                static_cast<std::int32_t>(kNormalTextScale)));
    const FontHandle previous = device_.SelectFont(fonts_.FontFor(font, horizontalSize_));
    if (currentFont_ < 0)
        replacedFont_ = previous;
    currentFont_ = font;
}

void GdiRenderer::RenderText(std::int32_t x, std::int32_t y, std::uint32_t header,
                             const std::uint32_t* characters) {
    const int font = RunFont(header);
    const std::uint32_t scale = TextScaleAt(characters);
    if (font != currentFont_ || scale != currentScale_) {
        currentScale_ = scale;
        SelectTextFont(font);
    }

    const int count = 1 + RunFurtherCount(header);
    std::array<std::uint8_t, kMaxRunLength> codes;
    std::array<int, kMaxRunLength> advances;
    codes[0] = RunFirstChar(header);
    const std::int32_t startX = ToDeviceX(x);
    // Each character stands at its own exact page position rounded to a pixel, so rounding
    // never accumulates along the run; the advances are the differences.
    std::int32_t previousX = startX;
    for (int i = 1; i < count; ++i) {
        const std::uint32_t word = characters[i - 1];
        codes[static_cast<std::size_t>(i)] = CharCode(word);
        const std::int64_t page = static_cast<std::int64_t>(CharOffset(word)) * horizontalSize_ + x;
        const std::int32_t deviceX = ScaleToDevice(page, ScaleX());
        advances[static_cast<std::size_t>(i - 1)] =
            ClampToDevice(std::int64_t{deviceX} - previousX);
        previousX = deviceX;
    }
    advances[static_cast<std::size_t>(count - 1)] = 0;
    const auto length = static_cast<std::size_t>(count);
    device_.TextOut(startX, ToDeviceY(y), std::span(codes.data(), length),
                    std::span<const int>(advances.data(), length));
    // Past the last run of a stretch the marks are dropped, so that a text drawn later whose
    // words happen to reuse the same memory is not taken for part of it.
    if (characters + (count - 1) == scaledTo_)
        scaledFrom_ = scaledTo_ = nullptr;
}

GdiRenderer::LinePen GdiRenderer::SelectLinePen(std::int32_t lineWidth, PageColour colour) {
    if (lineWidth == kStandardRuleWidth && colour == 0) {
        // One pen for every standard rule of the pass; it stays selected between calls.
        if (!standardPen_)
            standardPen_ = device_.CreateGeometricPen(std::max(1, ToDeviceX(kStandardRuleWidth)),
                                                      LineCap::kFlat, LineJoin::kMiter, 0);
        if (!standardPenSelected_) {
            replacedPen_ = device_.SelectPen(standardPen_);
            standardPenSelected_ = true;
        }
        return {};
    }
    const PenHandle pen = device_.CreateGeometricPen(
        std::max(1, ToDeviceX(lineWidth)), LineCap::kFlat, LineJoin::kMiter, DeviceColour(colour));
    return {pen, device_.SelectPen(pen)};
}

void GdiRenderer::ReleaseLinePen(const LinePen& pen) {
    if (pen.previous)
        device_.SelectPen(pen.previous);
    if (pen.created)
        device_.DeletePen(pen.created);
}

void GdiRenderer::RenderRule(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                             std::int32_t lineWidth, PageColour colour) {
    const LinePen pen = SelectLinePen(lineWidth, colour);
    device_.BeginPath();
    device_.MoveTo({ToDeviceX(x1), ToDeviceY(y1)});
    device_.LineTo({ToDeviceX(x2), ToDeviceY(y2)});
    device_.EndPath();
    device_.StrokePath();
    ReleaseLinePen(pen);
}

void GdiRenderer::RenderRect(std::int32_t left, std::int32_t top, std::int32_t right,
                             std::int32_t bottom, std::int32_t fill, std::int32_t lineWidth,
                             PageColour lineColour) {
    const DeviceRect box{ToDeviceX(left), ToDeviceY(top), ToDeviceX(right), ToDeviceY(bottom)};
    const bool isWide = std::int64_t{box.right} - box.left > 1;
    const bool isHigh = std::int64_t{box.bottom} - box.top > 1;
    if (!isWide || !isHigh) {
        // Too thin to show as a box: a one-pixel line along its middle instead.
        const PageColour colour = lineWidth != 0 ? lineColour : static_cast<PageColour>(fill);
        if (!isWide) {
            const auto x = static_cast<std::int32_t>((std::int64_t{left} + right) >> 1);
            RenderRule(x, top, x, bottom, 1, colour);
        } else {
            const auto y = static_cast<std::int32_t>((std::int64_t{top} + bottom) >> 1);
            RenderRule(left, y, right, y, 1, colour);
        }
        return;
    }

    const LinePen pen = lineWidth != 0
                            ? SelectLinePen(lineWidth, lineColour)
                            : LinePen{{}, device_.SelectPen(device_.GetStockPen(StockPen::kNull))};

    BrushHandle createdBrush;
    BrushHandle previousBrush;
    if (fill < 0) {
        previousBrush = device_.SelectBrush(device_.GetStockBrush(StockBrush::kNull));
    } else if (fill > 0) {
        const bool onScreen = !device_.IsPrinter();
        BrushHandle brush;
        if (onScreen && fill >= 256) {
            brush = createdBrush = device_.CreateSolidBrush(static_cast<RgbColour>(fill));
        } else if (onScreen && fill >= kLightGreyFillFirst && fill <= kLightGreyFillLast) {
            brush = device_.GetStockBrush(StockBrush::kLightGrey);
        } else {
            // Printers show every fill as the grey level of its lowest byte.
            const int level = fill & 0xFF;
            brush = createdBrush = device_.CreateSolidBrush(MakeRgb(level, level, level));
        }
        previousBrush = device_.SelectBrush(brush);
    }

    device_.Rectangle(box);

    if (previousBrush)
        device_.SelectBrush(previousBrush);
    if (createdBrush)
        device_.DeleteBrush(createdBrush);
    ReleaseLinePen(pen);
}

void GdiRenderer::RenderLineArt(std::int32_t x, std::int32_t y, const char* commands,
                                const float* operands, const PageRect* /*bounds*/) {
    GdiArtInterpreter(device_, ui_, paper_, ScaleX(), ScaleY(), x, y).Run(commands, operands);
}

} // namespace tarq
