#include "platform/qt/qt_device_context.h"

#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace tarq {
namespace {

QColor ToQColor(RgbColour colour) {
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

// The value of a stock pen; the null pen for any other handle.
QPen StockPenFor(PenHandle pen) {
    if (pen.id == stock_object::kBlackPen)
        return QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin);
    return QPen(Qt::NoPen);
}

// The value of a stock brush; the null brush for any other handle.
QBrush StockBrushFor(BrushHandle brush) {
    switch (brush.id) {
    case stock_object::kBlackBrush:
        return QBrush(Qt::black);
    case stock_object::kLightGreyBrush:
        return QBrush(QColor(192, 192, 192));
    case stock_object::kWhiteBrush:
        return QBrush(Qt::white);
    }
    return QBrush(Qt::NoBrush);
}

Qt::PenCapStyle ToQtCap(LineCap cap) {
    switch (cap) {
    case LineCap::kRound:
        return Qt::RoundCap;
    case LineCap::kSquare:
        return Qt::SquareCap;
    case LineCap::kFlat:
        break;
    }
    return Qt::FlatCap;
}

// Miters longer than the limit become bevels, as in PostScript.
Qt::PenJoinStyle ToQtJoin(LineJoin join) {
    switch (join) {
    case LineJoin::kRound:
        return Qt::RoundJoin;
    case LineJoin::kBevel:
        return Qt::BevelJoin;
    case LineJoin::kMiter:
        break;
    }
    return Qt::SvgMiterJoin;
}

QPointF ToQPoint(DevicePoint point) {
    return QPointF(point.x, point.y);
}

} // namespace

QtDeviceContext::QtDeviceContext(QPainter& painter, bool isPrinter, QtFontCache* fonts)
    : painter_(painter), isPrinter_(isPrinter), fonts_(fonts != nullptr ? *fonts : ownFonts_),
      pen_(StockPenFor(objects_.SelectedPen())), brush_(StockBrushFor(objects_.SelectedBrush())),
      textColour_(Qt::black) {
    font_.raw = QRawFont::fromFont(painter.font());
}

DeviceResolution QtDeviceContext::Resolution() const {
    const QPaintDevice* device = painter_.device();
    return {device->logicalDpiX(), device->logicalDpiY()};
}

DeviceRect QtDeviceContext::ClipBox() const {
    QRectF area;
    if (painter_.hasClipping()) {
        area = painter_.clipBoundingRect();
    } else {
        const QPaintDevice* device = painter_.device();
        area = painter_.worldTransform().inverted().mapRect(
            QRectF(0, 0, device->width(), device->height()));
    }
    const QRect aligned = area.toAlignedRect();
    return {aligned.left(), aligned.top(), aligned.right() + 1, aligned.bottom() + 1};
}

FontHandle QtDeviceContext::CreateFont(const FontDescription& description, int height, int width) {
    const QtFontCache::Font& font = fonts_.Find(description, std::abs(height));
    DeviceFont deviceFont;
    deviceFont.raw = font.raw;
    deviceFont.glyphs = &font.glyphs;
    if (width > 0 && font.averageCharWidth > 0)
        deviceFont.stretch = width / font.averageCharWidth;
    return objects_.AddFont(deviceFont);
}

FontHandle QtDeviceContext::SelectFont(FontHandle font) {
    const FontHandle previous = objects_.SelectFont(font);
    if (!previous)
        return {};
    const DeviceFont* created = objects_.FindFont(font);
    font_ = created ? *created : DeviceFont{QRawFont::fromFont(painter_.font()), 1};
    return previous;
}

void QtDeviceContext::DeleteFont(FontHandle font) {
    objects_.DeleteFont(font);
}

void QtDeviceContext::TextOut(int x, int y, std::span<const std::uint8_t> characters,
                              std::span<const int> advances) {
    if (characters.empty() || !font_.raw.isValid())
        return;
    const GlyphTable& glyphs = SelectedGlyphs();
    runGlyphs_.resize(characters.size());
    // Positions relative to the run's origin, in the face's unstretched space.
    runPositions_.resize(characters.size());
    qreal pen = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        runGlyphs_[i] = glyphs[characters[i]];
        runPositions_[i] = QPointF(pen / font_.stretch, 0);
        if (i < advances.size())
            pen += advances[i];
    }
    run_.setRawFont(font_.raw);
    run_.setRawData(runGlyphs_.data(), runPositions_.data(), static_cast<int>(characters.size()));

    painter_.save();
    painter_.translate(x, y);
    painter_.scale(font_.stretch, 1);
    painter_.setPen(textColour_);
    painter_.drawGlyphRun(QPointF(0, 0), run_);
    painter_.restore();
}

const GlyphTable& QtDeviceContext::SelectedGlyphs() {
    if (font_.glyphs == nullptr) {
        painterFontGlyphs_ = GlyphTableOf(font_.raw);
        font_.glyphs = &painterFontGlyphs_;
    }
    return *font_.glyphs;
}

void QtDeviceContext::SetTextColour(RgbColour colour) {
    textColour_ = ToQColor(colour);
}

PenHandle QtDeviceContext::CreateGeometricPen(int width, LineCap cap, LineJoin join,
                                              RgbColour colour) {
    return objects_.AddPen(QPen(QBrush(ToQColor(colour)), std::max(1, width), Qt::SolidLine,
                                ToQtCap(cap), ToQtJoin(join)));
}

PenHandle QtDeviceContext::GetStockPen(StockPen pen) {
    return StockPenHandle(pen);
}

PenHandle QtDeviceContext::SelectPen(PenHandle pen) {
    const PenHandle previous = objects_.SelectPen(pen);
    if (!previous)
        return {};
    const QPen* created = objects_.FindPen(pen);
    pen_ = created ? *created : StockPenFor(pen);
    return previous;
}

void QtDeviceContext::DeletePen(PenHandle pen) {
    objects_.DeletePen(pen);
}

BrushHandle QtDeviceContext::CreateSolidBrush(RgbColour colour) {
    return objects_.AddBrush(QBrush(ToQColor(colour)));
}

BrushHandle QtDeviceContext::GetStockBrush(StockBrush brush) {
    return StockBrushHandle(brush);
}

BrushHandle QtDeviceContext::SelectBrush(BrushHandle brush) {
    const BrushHandle previous = objects_.SelectBrush(brush);
    if (!previous)
        return {};
    const QBrush* created = objects_.FindBrush(brush);
    brush_ = created ? *created : StockBrushFor(brush);
    return previous;
}

void QtDeviceContext::DeleteBrush(BrushHandle brush) {
    objects_.DeleteBrush(brush);
}

void QtDeviceContext::Rectangle(const DeviceRect& rect) {
    // The fill covers the pixels from left and top up to, not including, right and bottom;
    // the outline runs along the outermost of those pixels.
    const QRectF area(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    painter_.fillRect(area, brush_);
    if (pen_.style() == Qt::NoPen)
        return;
    if (OutlineIsFourPixelLines(rect)) {
        // The pixels the stroker would set, without making and stroking a path: the
        // highlight boxes of a repainted row are drawn this way.
        const QColor colour = pen_.color();
        const qreal width = area.width();
        const qreal height = area.height();
        painter_.fillRect(QRectF(area.left(), area.top(), width, 1), colour);
        painter_.fillRect(QRectF(area.left(), area.bottom() - 1, width, 1), colour);
        painter_.fillRect(QRectF(area.left(), area.top() + 1, 1, height - 2), colour);
        painter_.fillRect(QRectF(area.right() - 1, area.top() + 1, 1, height - 2), colour);
        return;
    }
    QPainterPath outline;
    outline.addRect(area.adjusted(0, 0, -1, -1));
    painter_.strokePath(outline, StrokingPen());
}

bool QtDeviceContext::OutlineIsFourPixelLines(const DeviceRect& rect) const {
    // A one-pixel opaque pen on whole device pixels of the raster engine, without
    // antialiasing, sets exactly the rectangle's outermost pixels while the rectangle lies on
    // the device; anything else (wider or translucent pens, scaled or fractional transforms,
    // boxes reaching off the device, where the stroker's clipping can leave out a corner,
    // vector devices, which would record rectangles instead of a path) is left to the
    // stroker.
    if (rect.right - rect.left < 2 || rect.bottom - rect.top < 2)
        return false;
    if (pen_.style() != Qt::SolidLine || pen_.widthF() != 1 ||
        pen_.brush().style() != Qt::SolidPattern || pen_.color().alpha() != 255)
        return false;
    const QPaintEngine* engine = painter_.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster)
        return false;
    if (painter_.testRenderHint(QPainter::Antialiasing) ||
        painter_.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QTransform device = painter_.combinedTransform();
    if (device.type() > QTransform::TxTranslate || device.dx() != std::floor(device.dx()) ||
        device.dy() != std::floor(device.dy()))
        return false;
    const QRectF onDevice = painter_.worldTransform().mapRect(
        QRectF(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
    const QPaintDevice* target = painter_.device();
    return onDevice.left() >= 0 && onDevice.top() >= 0 && onDevice.right() <= target->width() &&
           onDevice.bottom() <= target->height();
}

void QtDeviceContext::BeginPath() {
    path_ = QPainterPath();
}

void QtDeviceContext::EndPath() {}

void QtDeviceContext::AbortPath() {
    path_ = QPainterPath();
}

void QtDeviceContext::MoveTo(DevicePoint point) {
    path_.moveTo(ToQPoint(point));
}

void QtDeviceContext::LineTo(DevicePoint point) {
    path_.lineTo(ToQPoint(point));
}

void QtDeviceContext::BezierTo(DevicePoint control1, DevicePoint control2, DevicePoint end) {
    path_.cubicTo(ToQPoint(control1), ToQPoint(control2), ToQPoint(end));
}

void QtDeviceContext::CloseFigure() {
    path_.closeSubpath();
}

void QtDeviceContext::StrokePath() {
    if (pen_.style() != Qt::NoPen)
        painter_.strokePath(path_, StrokingPen());
    path_ = QPainterPath();
}

void QtDeviceContext::FillPath() {
    // Figures are filled by the alternate (even-odd) rule, the classic device default.
    path_.setFillRule(Qt::OddEvenFill);
    painter_.fillPath(path_, brush_);
    path_ = QPainterPath();
}

void QtDeviceContext::StrokeAndFillPath() {
    path_.setFillRule(Qt::OddEvenFill);
    painter_.fillPath(path_, brush_);
    if (pen_.style() != Qt::NoPen)
        painter_.strokePath(path_, StrokingPen());
    path_ = QPainterPath();
}

void QtDeviceContext::SetMiterLimit(float limit) {
    miterLimit_ = limit;
}

QPen QtDeviceContext::StrokingPen() const {
    QPen pen = pen_;
    // With SVG miter joins Qt takes the limit as the ratio of miter length to line width, the
    // same measure the device's callers use, and writes it unchanged into PDF and SVG.
    pen.setMiterLimit(miterLimit_);
    return pen;
}

} // namespace tarq
