/*
 * Walks a string of one-letter drawing commands and takes their numbers in order from a separate
 * operand array, turning both into path calls on a device. Path letters extend the open path.
 * Painting letters end it, bring the brush or pen up to date where needed, paint, and open the
 * next path, so one is open between commands. Setting letters mostly just record values, and the
 * brush and pen are built from them at painting time. Run saves the device's pen and brush first,
 * and Finish puts them back before deleting the ones made here.
 */
#include "page/gdi_art_interpreter.h"

#include "page/page_units.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tarq {
namespace {

// Strokes drawn before the art sets its caps and joins use the PostScript defaults.
constexpr LineCap kDefaultCap = LineCap::kFlat;
constexpr LineJoin kDefaultJoin = LineJoin::kMiter;

// Art read from a file may hold any coordinate, scale or grey; a value beyond what a device
// coordinate can hold is drawn at the farthest one, and one that is not a number at 0.
constexpr float kFarthestPixel = 1 << 30;

// Halves go up: 2.5 gives 3 and -2.5 gives -2. The limit of 2^30 is exact as a float and fits an
// int, so the cast stays defined even for infinities; NaN has to be caught first because clamping
// would pass it through.
int RoundToPixel(float value) {
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(std::floor(value + 0.5f), -kFarthestPixel, kFarthestPixel));
}

// a + b − c of pixels within ±kFarthestPixel: the sum may pass the 32-bit range, so it is
// taken in 64 bits and held at the farthest pixel like the points themselves.
int ParallelogramCorner(int a, int b, int c) {
    const auto farthest = static_cast<std::int64_t>(kFarthestPixel);
    // With a and b at 2^30 and c at -2^30 the sum is 3 × 2^30, too big for an int, and the result
    // is 2^30.
    return static_cast<int>(std::clamp(std::int64_t{a} + b - c, -farthest, farthest));
}

RgbColour GreyColour(int level) {
    return MakeRgb(level, level, level);
}

} // namespace

// The origin is held in points, the unit of the art, and kx_ and ky_ are pixels per point: a scale
// of 144 pixels per inch gives 2.
GdiArtInterpreter::GdiArtInterpreter(DeviceContext& device, UiServices& ui, RgbColour paper,
                                     std::int32_t scaleX, std::int32_t scaleY, std::int32_t x,
                                     std::int32_t y)
    : device_(device), ui_(ui), paper_(paper),
      originX_(static_cast<float>(x) / static_cast<float>(kPageUnitsPerPoint)),
      originY_(static_cast<float>(y) / static_cast<float>(kPageUnitsPerPoint)),
      kx_(static_cast<float>(scaleX) / 72.0f), ky_(static_cast<float>(scaleY) / 72.0f) {}

// The operands carry no count, so the array must hold at least what the letters consume: two for m
// and l, four for v and y, six for c and Q, one each for g, G, w and M. J and j take theirs from
// the command string instead.
void GdiArtInterpreter::Run(const char* commands, const float* operands) {
    operands_ = operands;
    previousPen_ = device_.SelectPen(device_.GetStockPen(StockPen::kBlack));
    previousBrush_ = device_.SelectBrush(device_.GetStockBrush(StockBrush::kBlack));
    device_.BeginPath();

    for (const char* command = commands;; ++command) {
        switch (*command) {
        case 'm':
            current_ = figureStart_ = NextPoint();
            device_.MoveTo(current_);
            continue;
        case 'l':
            current_ = NextPoint();
            device_.LineTo(current_);
            continue;
        case 'c': {
            const DevicePoint control1 = NextPoint();
            const DevicePoint control2 = NextPoint();
            current_ = NextPoint();
            device_.BezierTo(control1, control2, current_);
            continue;
        }
        case 'v': {
            const DevicePoint control2 = NextPoint();
            // The current point serves as the first control point, so it is copied before
            // NextPoint's result replaces it.
            const DevicePoint start = current_;
            current_ = NextPoint();
            device_.BezierTo(start, control2, current_);
            continue;
        }
        case 'y': {
            const DevicePoint control1 = NextPoint();
            current_ = NextPoint();
            // The end point doubles as the second control point.
            device_.BezierTo(control1, current_, current_);
            continue;
        }
        case 'h':
            device_.CloseFigure();
            // Closing returns to the start of the figure; a following v takes its first control
            // point from here.
            current_ = figureStart_;
            continue;
        case 'n':
            device_.BeginPath();
            continue;
        case 's':
            device_.CloseFigure();
            [[fallthrough]];
        case 'S':
            Stroke();
            continue;
        case 'f':
        case 'F':
            Fill();
            continue;
        case 'b':
            device_.CloseFigure();
            [[fallthrough]];
        case 'B':
            StrokeAndFill();
            continue;
        case 'g': {
            const float grey = NextOperand();
            if (grey != fillGrey_) {
                fillGrey_ = grey;
                penDirty_ = true;
            }
            continue;
        }
        case 'G':
            strokeGrey_ = NextOperand();
            continue;
        case 'w':
            SetWidth(NextOperand());
            continue;
        case 'M':
            device_.SetMiterLimit(NextOperand());
            continue;
        case 'J':
        case 'j':
            // The code byte after the letter; a letter that ends the string has none.
            if (command[1] == '\0')
                continue;
            // Steps over the code byte so that the loop does not read it as a command: in "J1S"
            // the next command is S.
            ++command;
            if (command[-1] == 'J')
                SetCap(*command);
            else
                SetJoin(*command);
            continue;
        case 'Q':
            DrawHighlight();
            continue;
        case '\0':
            break;
        default:
            ui_.ShowMessage(std::string("Terminating draw with ") + *command + ".\n",
                            MessageButtons::kOk, MessageIcon::kNone);
            break;
        }
        // Reached only from the terminator and the unknown command, whose break leaves just the
        // switch. The drawing cases use continue, so a new case ending in break would stop the
        // drawing.
        break;
    }
    Finish();
}

// The x operand comes before y, and the origin is added before scaling, so only the final position
// is rounded. With an origin of 100 points, a y of 25 and ky_ of 2, the pixel row is (100 - 25) ×
// 2 = 150.
DevicePoint GdiArtInterpreter::NextPoint() {
    const float px = NextOperand();
    const float py = NextOperand();
    // Art y grows upward, page y downward.
    return {RoundToPixel((originX_ + px) * kx_), RoundToPixel((originY_ - py) * ky_)};
}

void GdiArtInterpreter::Stroke() {
    device_.EndPath();
    if (penDirty_)
        UpdatePen();
    device_.StrokePath();
    device_.BeginPath();
}

void GdiArtInterpreter::Fill() {
    device_.EndPath();
    // Both levels start at the same unset value, so fills before the first grey command keep the
    // black stock brush.
    if (fillGrey_ != brushGrey_)
        UpdateBrush();
    device_.FillPath();
    device_.BeginPath();
}

void GdiArtInterpreter::StrokeAndFill() {
    device_.EndPath();
    if (fillGrey_ != brushGrey_)
        UpdateBrush();
    if (penDirty_)
        UpdatePen();
    device_.StrokeAndFillPath();
    device_.BeginPath();
}

// The parallelogram P1, P2, P3, P3 + P1 − P2, filled on its own path with the highlight
// colour; the brush in use before it is selected again afterwards.
void GdiArtInterpreter::DrawHighlight() {
    // All three points are read even when nothing will be drawn, so that the next command finds
    // its own operands.
    const DevicePoint p1 = NextPoint();
    const DevicePoint p2 = NextPoint();
    const DevicePoint p3 = NextPoint();
    if (paper_ != kHighlightPaper)
        return;
    // A path the art had under construction is dropped here, and the art continues with an empty
    // one.
    device_.AbortPath();
    device_.BeginPath();
    device_.MoveTo(p1);
    device_.LineTo(p2);
    device_.LineTo(p3);
    device_.LineTo({ParallelogramCorner(p3.x, p1.x, p2.x), ParallelogramCorner(p3.y, p1.y, p2.y)});
    device_.CloseFigure();
    device_.EndPath();
    const BrushHandle highlight = device_.CreateSolidBrush(kHighlightFill);
    const BrushHandle before = device_.SelectBrush(highlight);
    device_.FillPath();
    device_.SelectBrush(before);
    device_.DeleteBrush(highlight);
    device_.BeginPath();
}

void GdiArtInterpreter::UpdateBrush() {
    if (artBrush_) {
        // GDI does not delete an object while it is selected, so the stock brush takes its place
        // first.
        device_.SelectBrush(device_.GetStockBrush(StockBrush::kBlack));
        device_.DeleteBrush(artBrush_);
        artBrush_ = {};
    }
    const float grey = fillGrey_;
    if (grey <= 0) {
        // Black: the stock brush selected at the start serves.
        fillGrey_ = brushGrey_ = 0;
        return;
    }
    if (grey >= 1) {
        artBrush_ = device_.CreateSolidBrush(paper_);
        // Levels beyond the range are stored as 1 on both sides, so the next fill sees them as
        // equal and keeps the brush; a level of 1.5 would otherwise differ each time.
        fillGrey_ = brushGrey_ = 1;
    } else {
        // A level of 0.5 gives 127.5, rounded to 128 for all three channels.
        artBrush_ = device_.CreateSolidBrush(GreyColour(RoundToPixel(grey * 255)));
        brushGrey_ = grey;
    }
    device_.SelectBrush(artBrush_);
}

// Width, cap, join and colour are fixed when a pen is created, so a change to the pen means a new
// one. The old pen is deselected before it is deleted.
void GdiArtInterpreter::UpdatePen() {
    if (artPen_) {
        device_.SelectPen(device_.GetStockPen(StockPen::kBlack));
        device_.DeletePen(artPen_);
        artPen_ = {};
    }
    const float grey = strokeGrey_;
    RgbColour colour = 0;
    if (grey <= 0) {
        strokeGrey_ = penGrey_ = 0;
    } else if (grey >= 1) {
        colour = paper_;
        strokeGrey_ = penGrey_ = 1;
    } else {
        colour = GreyColour(RoundToPixel(grey * 255));
        penGrey_ = grey;
    }
    artPen_ = device_.CreateGeometricPen(widthPixels_, cap_.value_or(kDefaultCap),
                                         join_.value_or(kDefaultJoin), colour);
    device_.SelectPen(artPen_);
    penDirty_ = false;
}

void GdiArtInterpreter::SetWidth(float points) {
    // Lines thinner than a pixel are drawn one pixel wide.
    const int width = points <= 1 / kx_ ? 1 : RoundToPixel(points * kx_);
    if (width == widthPixels_)
        return;
    widthPixels_ = width;
    penDirty_ = true;
}

void GdiArtInterpreter::SetCap(char code) {
    const LineCap cap = code == '0'   ? LineCap::kFlat
                        : code == '1' ? LineCap::kRound
                                      : LineCap::kSquare;
    // An unset cap equals no value, so the first cap command marks the pen for rebuilding even
    // when it asks for the default.
    if (cap_ == cap)
        return;
    cap_ = cap;
    penDirty_ = true;
}

void GdiArtInterpreter::SetJoin(char code) {
    const LineJoin join = code == '0'   ? LineJoin::kMiter
                          : code == '1' ? LineJoin::kRound
                                        : LineJoin::kBevel;
    if (join_ == join)
        return;
    join_ = join;
    penDirty_ = true;
}

void GdiArtInterpreter::Finish() {
    // A path is still open after the last painting command, so it is discarded before the tools
    // are restored.
    device_.AbortPath();
    device_.SelectBrush(previousBrush_);
    if (artBrush_)
        device_.DeleteBrush(artBrush_);
    device_.SelectPen(previousPen_);
    if (artPen_)
        device_.DeletePen(artPen_);
}

} // namespace tarq
