/*
 * Turns device calls into lines of text and leaves the objects themselves to objects_, which hands
 * out handles and tracks what is selected. Select and delete calls write their line first and then
 * ask the table, whose answer decides whether a misuse is noted as well. Misuses go to a list of
 * their own and do not interrupt the caller. Drawing lines take the selected objects' names from
 * the table when the call arrives, so a later selection does not alter them.
 */
#include "platform/testing/recording_device_context.h"

#include <cstdio>

namespace tarq::testing {
namespace {

// The switch has no default, so compilers can warn when an enumerator is not handled; the final
// return covers a value outside the enumeration.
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
    // Room for "#", six hex digits and the terminating null, so "#FF8000" fills the buffer
    // exactly.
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
        // The quote and the backslash are escaped too, so a quote inside the run cannot be taken
        // for its end and a literal backslash cannot be taken for an escape. A quote becomes \x22,
        // and the byte 0xE9 becomes \xE9.
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            text += static_cast<char>(c);
            continue;
        }
        // Backslash, "x", two digits and the terminating null; a byte needs no more than two hex
        // digits.
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
        text += escaped;
    }
    return text + "\"";
}

} // namespace

RecordingDeviceContext::RecordingDeviceContext(DeviceResolution resolution, DeviceRect clipBox,
                                               bool isPrinter)
    : resolution_(resolution), clipBox_(clipBox), isPrinter_(isPrinter) {}

FontHandle RecordingDeviceContext::CreateFont(const FontDescription& description, int height,
                                              int width) {
    // The font is added before the line is written, because the line ends with the new handle's
    // name. An upright "Arial" of weight 400, height -20 and width 0 that gets id 7 is logged as:
    // CreateFont "Arial" 400 upright -20 0 -> font7
    const FontHandle font = objects_.AddFont({description, height, width});
    Record("CreateFont \"" + description.faceName + "\" " + std::to_string(description.weight) +
           (description.italic ? " italic " : " upright ") + std::to_string(height) + " " +
           std::to_string(width) + " -> " + NameOf(font));
    return font;
}

FontHandle RecordingDeviceContext::SelectFont(FontHandle font) {
    // Written before the table is asked, so a selection that fails still shows in the log at its
    // place in the order.
    Record("SelectFont " + NameOf(font));
    const FontHandle previous = objects_.SelectFont(font);
    // An empty previous handle is the table's sign that it does not know the font. The caller
    // receives the same empty handle, so a failed selection can be noticed there too.
    if (!previous)
        misuses_.push_back("SelectFont of unknown " + NameOf(font));
    return previous;
}

void RecordingDeviceContext::DeleteFont(FontHandle font) {
    Record("DeleteFont " + NameOf(font));
    // The result describes the font with separate flags, so each is tested on its own and gets its
    // own misuse text.
    const ObjectDeletion deletion = objects_.DeleteFont(font);
    if (deletion.selected)
        misuses_.push_back("DeleteFont of selected " + NameOf(font));
    if (!deletion.known)
        misuses_.push_back("DeleteFont of unknown " + NameOf(font));
}

void RecordingDeviceContext::TextOut(int x, int y, std::span<const std::uint8_t> characters,
                                     std::span<const int> advances) {
    // Builds a line such as: TextOut 10 20 "Hi" [7 3] font7
    std::string call = "TextOut " + std::to_string(x) + " " + std::to_string(y) + " " +
                       CharactersText(characters) + " [";
    for (std::size_t i = 0; i < advances.size(); ++i) {
        // The space goes before each advance except the first, so no advances at all give "[]".
        if (i > 0)
            call += ' ';
        call += std::to_string(advances[i]);
    }
    Record(call + "] " + NameOf(objects_.SelectedFont()));
    // There must be one advance for each character. The line is already logged with the advances
    // as given, so a call with three characters and two advances shows up in both lists.
    if (advances.size() != characters.size())
        misuses_.push_back("TextOut with " + std::to_string(characters.size()) +
                           " characters and " + std::to_string(advances.size()) + " advances");
}

void RecordingDeviceContext::SetTextColour(RgbColour colour) {
    Record("SetTextColour " + ColourText(colour));
}

PenHandle RecordingDeviceContext::CreateGeometricPen(int width, LineCap cap, LineJoin join,
                                                     RgbColour colour) {
    // Added first for the same reason as a font: the arrow at the end of the line needs the new
    // pen's id.
    const PenHandle pen = objects_.AddPen({width, cap, join, colour});
    Record("CreateGeometricPen " + std::to_string(width) + " " + CapName(cap) + " " +
           JoinName(join) + " " + ColourText(colour) + " -> " + NameOf(pen));
    return pen;
}

PenHandle RecordingDeviceContext::GetStockPen(StockPen pen) {
    // No object is added to the table here, so the caller has nothing to delete afterwards.
    return StockPenHandle(pen);
}

PenHandle RecordingDeviceContext::SelectPen(PenHandle pen) {
    Record("SelectPen " + NameOf(pen));
    const PenHandle previous = objects_.SelectPen(pen);
    if (!previous)
        misuses_.push_back("SelectPen of unknown " + NameOf(pen));
    return previous;
}

void RecordingDeviceContext::DeletePen(PenHandle pen) {
    Record("DeletePen " + NameOf(pen));
    const ObjectDeletion deletion = objects_.DeletePen(pen);
    // A stock pen ends the checks here, so deleting one while it is selected is noted once, as
    // stock, and not a second time as selected.
    if (deletion.stock) {
        misuses_.push_back("DeletePen of stock " + NameOf(pen));
        return;
    }
    if (deletion.selected)
        misuses_.push_back("DeletePen of selected " + NameOf(pen));
    if (!deletion.known)
        misuses_.push_back("DeletePen of unknown " + NameOf(pen));
}

BrushHandle RecordingDeviceContext::CreateSolidBrush(RgbColour colour) {
    const BrushHandle brush = objects_.AddBrush(colour);
    Record("CreateSolidBrush " + ColourText(colour) + " -> " + NameOf(brush));
    return brush;
}

BrushHandle RecordingDeviceContext::GetStockBrush(StockBrush brush) {
    return StockBrushHandle(brush);
}

BrushHandle RecordingDeviceContext::SelectBrush(BrushHandle brush) {
    Record("SelectBrush " + NameOf(brush));
    const BrushHandle previous = objects_.SelectBrush(brush);
    if (!previous)
        misuses_.push_back("SelectBrush of unknown " + NameOf(brush));
    return previous;
}

void RecordingDeviceContext::DeleteBrush(BrushHandle brush) {
    Record("DeleteBrush " + NameOf(brush));
    const ObjectDeletion deletion = objects_.DeleteBrush(brush);
    // As with pens, being stock outranks the other two findings and yields a single misuse.
    if (deletion.stock) {
        misuses_.push_back("DeleteBrush of stock " + NameOf(brush));
        return;
    }
    if (deletion.selected)
        misuses_.push_back("DeleteBrush of selected " + NameOf(brush));
    if (!deletion.known)
        misuses_.push_back("DeleteBrush of unknown " + NameOf(brush));
}

void RecordingDeviceContext::Rectangle(const DeviceRect& rect) {
    // The edges are logged in the order left, top, right, bottom, followed by both selected
    // objects, since a rectangle is outlined with the pen and filled with the brush.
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
// The three painting calls name only what they use: the pen for a stroke, the brush for a fill,
// and both when the two are combined.
void RecordingDeviceContext::StrokePath() {
    Record("StrokePath pen=" + NameOf(objects_.SelectedPen()));
}
void RecordingDeviceContext::FillPath() {
    Record("FillPath brush=" + NameOf(objects_.SelectedBrush()));
}
void RecordingDeviceContext::StrokeAndFillPath() {
    Record("StrokeAndFillPath " + Selection());
}

void RecordingDeviceContext::SetMiterLimit(float limit) {
    char text[32];
    // %g drops trailing zeros, so a limit of 10 is logged as "10" and 2.5 as "2.5", where
    // std::to_string would give "10.000000".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(limit));
    Record(std::string("SetMiterLimit ") + text);
}

std::vector<std::string>
RecordingDeviceContext::CallsStartingWith(const std::string& prefix) const {
    std::vector<std::string> matching;
    for (const std::string& call : calls_) {
        // A plain text comparison that knows nothing of word ends: "MoveTo 1" also matches "MoveTo
        // 10 5". Add a trailing space to pin down a whole number. The result holds copies, so it
        // outlives ClearCalls.
        if (call.starts_with(prefix))
            matching.push_back(call);
    }
    return matching;
}

int RecordingDeviceContext::LiveObjectCount() const {
    return static_cast<int>(objects_.LiveObjectCount());
}

const RecordingDeviceContext::PenRecord* RecordingDeviceContext::FindPen(PenHandle pen) const {
    return objects_.FindPen(pen);
}

const RecordingDeviceContext::FontRecord* RecordingDeviceContext::FindFont(FontHandle font) const {
    return objects_.FindFont(font);
}

std::int64_t RecordingDeviceContext::BrushColour(BrushHandle brush) const {
    const RgbColour* colour = objects_.FindBrush(brush);
    // Black is 0, so a brush without a record needs a value that is not a colour.
    return colour == nullptr ? -1 : *colour;
}

// Works from the id alone and does not look in the table, so a deleted or unknown pen can still be
// named, which the misuse texts rely on. Stock ids are matched first; any other id becomes a
// number after the kind.
std::string RecordingDeviceContext::NameOf(PenHandle pen) const {
    switch (pen.id) {
    case stock_object::kBlackPen:
        return "black-pen";
    case stock_object::kNullPen:
        return "null-pen";
    }
    return "pen" + std::to_string(pen.id);
}

std::string RecordingDeviceContext::NameOf(BrushHandle brush) const {
    switch (brush.id) {
    case stock_object::kBlackBrush:
        return "black-brush";
    case stock_object::kNullBrush:
        return "null-brush";
    case stock_object::kLightGreyBrush:
        return "light-grey-brush";
    case stock_object::kWhiteBrush:
        return "white-brush";
    }
    return "brush" + std::to_string(brush.id);
}

std::string RecordingDeviceContext::NameOf(FontHandle font) const {
    if (font.id == stock_object::kSystemFont)
        return "system-font";
    return "font" + std::to_string(font.id);
}

// Shared by Rectangle and StrokeAndFillPath, which use both objects. With the black pen and the
// null brush it gives "pen=black-pen brush=null-brush".
std::string RecordingDeviceContext::Selection() const {
    return "pen=" + NameOf(objects_.SelectedPen()) + " brush=" + NameOf(objects_.SelectedBrush());
}

} // namespace tarq::testing
