#pragma once

// The drawing surface that the device renderer draws on: a screen widget, a printer, an image
// or a vector file. It offers just what page drawing needs, in device pixels, with the object
// model of a classic retained-state device: objects (fonts, pens, brushes) are created,
// selected (selecting returns the object it replaced) and deleted by their creator.

#include <cstdint>
#include <span>
#include <string>

namespace tarq {

// A colour as red in bits 0-7, green in bits 8-15 and blue in bits 16-23.
using RgbColour = std::uint32_t;

constexpr RgbColour MakeRgb(int red, int green, int blue) {
    return static_cast<RgbColour>(red & 0xFF) | static_cast<RgbColour>(green & 0xFF) << 8 |
           static_cast<RgbColour>(blue & 0xFF) << 16;
}
constexpr int RedOf(RgbColour colour) {
    return static_cast<int>(colour & 0xFF);
}
constexpr int GreenOf(RgbColour colour) {
    return static_cast<int>(colour >> 8 & 0xFF);
}
constexpr int BlueOf(RgbColour colour) {
    return static_cast<int>(colour >> 16 & 0xFF);
}

struct DevicePoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const DevicePoint&, const DevicePoint&) = default;
};

struct DeviceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

// Pixels per inch on each axis.
struct DeviceResolution {
    int x = 96;
    int y = 96;
    friend bool operator==(const DeviceResolution&, const DeviceResolution&) = default;
};

// The face a device font is made from: the description captured when the face's metrics were
// read. Height and width are given separately when the font is created.
struct FontDescription {
    std::string faceName;
    int weight = 400; // 100 (thin) to 900 (black); 0 leaves the face's own weight
    bool italic = false;
};

// A handle to an object that a device created; 0 is no object. Each kind has its own type so
// that a pen cannot be selected as a brush.
template <typename Kind> struct DeviceHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const DeviceHandle&, const DeviceHandle&) = default;
};
using FontHandle = DeviceHandle<struct FontKind>;
using PenHandle = DeviceHandle<struct PenKind>;
using BrushHandle = DeviceHandle<struct BrushKind>;

enum class LineCap { kFlat, kRound, kSquare };
enum class LineJoin { kMiter, kRound, kBevel };

// Objects every device owns; they are never deleted.
enum class StockPen { kBlack, kNull };               // black: one pixel wide, solid black
enum class StockBrush { kBlack, kNull, kLightGrey }; // light grey: RGB(192, 192, 192)

class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    virtual DeviceResolution Resolution() const = 0;
    // True for printers and print previews, which show colours as grey levels.
    virtual bool IsPrinter() const = 0;
    // The area that drawing can reach, in the device's logical pixels.
    virtual DeviceRect ClipBox() const = 0;

    // A font whose em is `height` pixels (a negative height is taken by its magnitude) and
    // whose average character width is `width` pixels, 0 for the face's natural width.
    virtual FontHandle CreateFont(const FontDescription& description, int height, int width) = 0;
    virtual FontHandle SelectFont(FontHandle font) = 0;
    virtual void DeleteFont(FontHandle font) = 0;

    // Draws one run of characters (Windows-1252 codes, or the codes of a symbol face) in the
    // selected font and the text colour, the first with its baseline origin at (x, y); each
    // advance is the distance in pixels from one character's origin to the next one's.
    // `advances` holds one entry per character.
    virtual void TextOut(int x, int y, std::span<const std::uint8_t> characters,
                         std::span<const int> advances) = 0;
    virtual void SetTextColour(RgbColour colour) = 0;

    // A solid pen `width` pixels wide (at least 1) with the given caps and joins.
    virtual PenHandle CreateGeometricPen(int width, LineCap cap, LineJoin join,
                                         RgbColour colour) = 0;
    virtual PenHandle GetStockPen(StockPen pen) = 0;
    virtual PenHandle SelectPen(PenHandle pen) = 0;
    virtual void DeletePen(PenHandle pen) = 0;

    virtual BrushHandle CreateSolidBrush(RgbColour colour) = 0;
    virtual BrushHandle GetStockBrush(StockBrush brush) = 0;
    virtual BrushHandle SelectBrush(BrushHandle brush) = 0;
    virtual void DeleteBrush(BrushHandle brush) = 0;

    // Fills the rectangle with the selected brush and outlines it with the selected pen.
    virtual void Rectangle(const DeviceRect& rect) = 0;

    // Paths: BeginPath discards any earlier path and starts collecting figures; EndPath closes
    // the collection; StrokePath, FillPath and StrokeAndFillPath paint a collected path with
    // the selected pen and brush and then discard it; AbortPath discards it unpainted.
    virtual void BeginPath() = 0;
    virtual void EndPath() = 0;
    virtual void AbortPath() = 0;
    virtual void MoveTo(DevicePoint point) = 0;
    virtual void LineTo(DevicePoint point) = 0;
    // A cubic Bézier curve from the current position through two control points to `end`.
    virtual void BezierTo(DevicePoint control1, DevicePoint control2, DevicePoint end) = 0;
    virtual void CloseFigure() = 0;
    virtual void StrokePath() = 0;
    virtual void FillPath() = 0;
    virtual void StrokeAndFillPath() = 0;

    // The longest miter, as a multiple of the line width, before a miter join is bevelled.
    virtual void SetMiterLimit(float limit) = 0;
};

} // namespace tarq
