#include "platform/testing/recording_device_context.h"

#include <cstdio>

namespace tarq::testing {
namespace {

// Stock objects live above every created id so the two never meet.
constexpr std::uint32_t kBlackPen = 0x80000001;
constexpr std::uint32_t kNullPen = 0x80000002;
constexpr std::uint32_t kBlackBrush = 0x80000003;
constexpr std::uint32_t kNullBrush = 0x80000004;
constexpr std::uint32_t kLightGreyBrush = 0x80000005;
// What a fresh device has selected, like a new device context.
constexpr std::uint32_t kWhiteBrush = 0x80000006;
constexpr std::uint32_t kSystemFont = 0x80000007;

bool IsStock(std::uint32_t id) {
    return id >= kBlackPen;
}

const char* CapName(LineCap cap) {
    switch (cap) {
    case LineCap::kFlat:
        return "flat";
    case LineCap::kRound:
        return "round";
    case LineCap::kSquare:
        return "square";
    }
    return "?";
}

const char* JoinName(LineJoin join) {
    switch (join) {
    case LineJoin::kMiter:
        return "miter";
    case LineJoin::kRound:
        return "round";
    case LineJoin::kBevel:
        return "bevel";
    }
    return "?";
}

std::string ColourText(RgbColour colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(colour), GreenOf(colour),
                  BlueOf(colour));
    return text;
}

std::string PointText(DevicePoint point) {
    return std::to_string(point.x) + " " + std::to_string(point.y);
}

// Printable characters as themselves, the rest as \xNN, so a run reads like its text.
std::string CharactersText(std::span<const std::uint8_t> characters) {
    std::string text = "\"";
    for (std::uint8_t c : characters) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            text += static_cast<char>(c);
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
        text += escaped;
    }
    return text + "\"";
}

} // namespace

RecordingDeviceContext::RecordingDeviceContext(DeviceResolution resolution, DeviceRect clipBox,
                                               bool isPrinter)
    : resolution_(resolution), clipBox_(clipBox),
      isPrinter_(isPrinter), pen_{kBlackPen}, brush_{kWhiteBrush}, font_{kSystemFont} {}

FontHandle RecordingDeviceContext::CreateFont(const FontDescription& description, int height,
                                              int width) {
    FontHandle font{NextId()};
    fonts_[font.id] = {description, height, width};
    Record("CreateFont \"" + description.faceName + "\" " + std::to_string(description.weight) +
           (description.italic ? " italic " : " upright ") + std::to_string(height) + " " +
           std::to_string(width) + " -> " + NameOf(font));
    return font;
}

FontHandle RecordingDeviceContext::SelectFont(FontHandle font) {
    Record("SelectFont " + NameOf(font));
    if (!fonts_.contains(font.id) && font.id != kSystemFont) {
        misuses_.push_back("SelectFont of unknown " + NameOf(font));
        return {};
    }
    FontHandle previous = font_;
    font_ = font;
    return previous;
}

void RecordingDeviceContext::DeleteFont(FontHandle font) {
    Record("DeleteFont " + NameOf(font));
    if (font == font_)
        misuses_.push_back("DeleteFont of selected " + NameOf(font));
    if (fonts_.erase(font.id) == 0)
        misuses_.push_back("DeleteFont of unknown " + NameOf(font));
}

void RecordingDeviceContext::TextOut(int x, int y, std::span<const std::uint8_t> characters,
                                     std::span<const int> advances) {
    std::string call = "TextOut " + std::to_string(x) + " " + std::to_string(y) + " " +
                       CharactersText(characters) + " [";
    for (std::size_t i = 0; i < advances.size(); ++i) {
        if (i > 0)
            call += ' ';
        call += std::to_string(advances[i]);
    }
    Record(call + "] " + NameOf(font_));
    if (advances.size() != characters.size())
        misuses_.push_back("TextOut with " + std::to_string(characters.size()) +
                           " characters and " + std::to_string(advances.size()) + " advances");
}

void RecordingDeviceContext::SetTextColour(RgbColour colour) {
    Record("SetTextColour " + ColourText(colour));
}

PenHandle RecordingDeviceContext::CreateGeometricPen(int width, LineCap cap, LineJoin join,
                                                     RgbColour colour) {
    PenHandle pen{NextId()};
    pens_[pen.id] = {width, cap, join, colour};
    Record("CreateGeometricPen " + std::to_string(width) + " " + CapName(cap) + " " +
           JoinName(join) + " " + ColourText(colour) + " -> " + NameOf(pen));
    return pen;
}

PenHandle RecordingDeviceContext::GetStockPen(StockPen pen) {
    return {pen == StockPen::kBlack ? kBlackPen : kNullPen};
}

PenHandle RecordingDeviceContext::SelectPen(PenHandle pen) {
    Record("SelectPen " + NameOf(pen));
    if (!pens_.contains(pen.id) && pen.id != kBlackPen && pen.id != kNullPen) {
        misuses_.push_back("SelectPen of unknown " + NameOf(pen));
        return {};
    }
    PenHandle previous = pen_;
    pen_ = pen;
    return previous;
}

void RecordingDeviceContext::DeletePen(PenHandle pen) {
    Record("DeletePen " + NameOf(pen));
    if (IsStock(pen.id)) {
        misuses_.push_back("DeletePen of stock " + NameOf(pen));
        return;
    }
    if (pen == pen_)
        misuses_.push_back("DeletePen of selected " + NameOf(pen));
    if (pens_.erase(pen.id) == 0)
        misuses_.push_back("DeletePen of unknown " + NameOf(pen));
}

BrushHandle RecordingDeviceContext::CreateSolidBrush(RgbColour colour) {
    BrushHandle brush{NextId()};
    brushes_[brush.id] = colour;
    Record("CreateSolidBrush " + ColourText(colour) + " -> " + NameOf(brush));
    return brush;
}

BrushHandle RecordingDeviceContext::GetStockBrush(StockBrush brush) {
    switch (brush) {
    case StockBrush::kBlack:
        return {kBlackBrush};
    case StockBrush::kNull:
        return {kNullBrush};
    case StockBrush::kLightGrey:
        return {kLightGreyBrush};
    }
    return {};
}

BrushHandle RecordingDeviceContext::SelectBrush(BrushHandle brush) {
    Record("SelectBrush " + NameOf(brush));
    if (!brushes_.contains(brush.id) && !IsStock(brush.id)) {
        misuses_.push_back("SelectBrush of unknown " + NameOf(brush));
        return {};
    }
    BrushHandle previous = brush_;
    brush_ = brush;
    return previous;
}

void RecordingDeviceContext::DeleteBrush(BrushHandle brush) {
    Record("DeleteBrush " + NameOf(brush));
    if (IsStock(brush.id)) {
        misuses_.push_back("DeleteBrush of stock " + NameOf(brush));
        return;
    }
    if (brush == brush_)
        misuses_.push_back("DeleteBrush of selected " + NameOf(brush));
    if (brushes_.erase(brush.id) == 0)
        misuses_.push_back("DeleteBrush of unknown " + NameOf(brush));
}

void RecordingDeviceContext::Rectangle(const DeviceRect& rect) {
    Record("Rectangle " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
           std::to_string(rect.right) + " " + std::to_string(rect.bottom) + " " + Selection());
}

void RecordingDeviceContext::BeginPath() {
    Record("BeginPath");
}
void RecordingDeviceContext::EndPath() {
    Record("EndPath");
}
void RecordingDeviceContext::AbortPath() {
    Record("AbortPath");
}
void RecordingDeviceContext::MoveTo(DevicePoint point) {
    Record("MoveTo " + PointText(point));
}
void RecordingDeviceContext::LineTo(DevicePoint point) {
    Record("LineTo " + PointText(point));
}

void RecordingDeviceContext::BezierTo(DevicePoint control1, DevicePoint control2, DevicePoint end) {
    Record("BezierTo " + PointText(control1) + " " + PointText(control2) + " " + PointText(end));
}

void RecordingDeviceContext::CloseFigure() {
    Record("CloseFigure");
}
void RecordingDeviceContext::StrokePath() {
    Record("StrokePath pen=" + NameOf(pen_));
}
void RecordingDeviceContext::FillPath() {
    Record("FillPath brush=" + NameOf(brush_));
}
void RecordingDeviceContext::StrokeAndFillPath() {
    Record("StrokeAndFillPath " + Selection());
}

void RecordingDeviceContext::SetMiterLimit(float limit) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(limit));
    Record(std::string("SetMiterLimit ") + text);
}

std::vector<std::string>
RecordingDeviceContext::CallsStartingWith(const std::string& prefix) const {
    std::vector<std::string> matching;
    for (const std::string& call : calls_) {
        if (call.starts_with(prefix))
            matching.push_back(call);
    }
    return matching;
}

int RecordingDeviceContext::LiveObjectCount() const {
    return static_cast<int>(pens_.size() + brushes_.size() + fonts_.size());
}

const RecordingDeviceContext::PenRecord* RecordingDeviceContext::FindPen(PenHandle pen) const {
    auto found = pens_.find(pen.id);
    return found == pens_.end() ? nullptr : &found->second;
}

const RecordingDeviceContext::FontRecord* RecordingDeviceContext::FindFont(FontHandle font) const {
    auto found = fonts_.find(font.id);
    return found == fonts_.end() ? nullptr : &found->second;
}

std::int64_t RecordingDeviceContext::BrushColour(BrushHandle brush) const {
    auto found = brushes_.find(brush.id);
    return found == brushes_.end() ? -1 : found->second;
}

std::string RecordingDeviceContext::NameOf(PenHandle pen) const {
    switch (pen.id) {
    case kBlackPen:
        return "black-pen";
    case kNullPen:
        return "null-pen";
    }
    return "pen" + std::to_string(pen.id);
}

std::string RecordingDeviceContext::NameOf(BrushHandle brush) const {
    switch (brush.id) {
    case kBlackBrush:
        return "black-brush";
    case kNullBrush:
        return "null-brush";
    case kLightGreyBrush:
        return "light-grey-brush";
    case kWhiteBrush:
        return "white-brush";
    }
    return "brush" + std::to_string(brush.id);
}

std::string RecordingDeviceContext::NameOf(FontHandle font) const {
    if (font.id == kSystemFont)
        return "system-font";
    return "font" + std::to_string(font.id);
}

std::string RecordingDeviceContext::Selection() const {
    return "pen=" + NameOf(pen_) + " brush=" + NameOf(brush_);
}

} // namespace tarq::testing
