#pragma once

// The device context on a QPainter: screen widgets, printers, images, PDF and SVG files all
// draw through it. Coordinates are the painter's logical pixels; the painter's own transform
// and clipping are left as the caller set them. Fonts are Qt fonts of the same faces the font
// layer reads (the bundled faces must have been registered, see qt_bundled_fonts.h), and each
// character of a run is placed at its own advance, so text lands where layout put it.

#include "platform/device_context.h"
#include "platform/device_object_table.h"
#include "platform/qt/qt_font_cache.h"

#include <QBrush>
#include <QGlyphRun>
#include <QPainterPath>
#include <QPen>
#include <QRawFont>
#include <cstdint>
#include <vector>

class QPainter;

namespace tarq {

class QtDeviceContext : public DeviceContext {
public:
    // `painter` must be active and outlive the context. `isPrinter` makes box fills show as
    // grey levels, as on paper. Fonts come from `fonts` when given, which must outlive the
    // context, else from a cache of the context's own.
    explicit QtDeviceContext(QPainter& painter, bool isPrinter = false,
                             QtFontCache* fonts = nullptr);

    DeviceResolution Resolution() const override;
    bool IsPrinter() const override { return isPrinter_; }
    DeviceRect ClipBox() const override;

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

private:
    struct DeviceFont {
        QRawFont raw;
        // Horizontal scale that gives the face the average character width asked for.
        qreal stretch = 1;
        // The glyph of each code; null until looked up for the painter's own font.
        const GlyphTable* glyphs = nullptr;
    };

    // The glyph table of the selected font.
    const GlyphTable& SelectedGlyphs();

    // The selected pen as the painter draws with it, carrying the current miter limit.
    QPen StrokingPen() const;
    // True when the outline of `rect` with the selected pen is the four one-pixel lines
    // along its outermost pixels, to be filled instead of stroked.
    bool OutlineIsFourPixelLines(const DeviceRect& rect) const;

    QPainter& painter_;
    bool isPrinter_;
    QtFontCache ownFonts_;
    QtFontCache& fonts_;
    DeviceObjectTable<QPen, QBrush, DeviceFont> objects_;

    // The selected objects' values, kept apart from the table so that deleting a selected
    // object is harmless.
    QPen pen_;
    QBrush brush_;
    DeviceFont font_;
    QColor textColour_;
    float miterLimit_ = 10;

    QPainterPath path_;

    // The glyphs of the painter's own font, looked up when text is drawn in it.
    GlyphTable painterFontGlyphs_{};
    // The last run drawn and its arrays, kept so that the next run reuses their storage.
    std::vector<quint32> runGlyphs_;
    std::vector<QPointF> runPositions_;
    QGlyphRun run_;
};

} // namespace tarq
