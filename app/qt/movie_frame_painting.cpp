#include "app/qt/movie_frame_painting.h"

#include "page/gdi_renderer.h"
#include "page/page_units.h"
#include "platform/qt/qt_device_context.h"
#include "platform/qt/widgets/qt_ui_services.h"

#include <QPainter>

namespace tarq {
namespace {

// The art is drawn at ten device units per point and the painter scales that down to the
// placement: the renderer rounds every point to a whole device unit, which at the player's
// own pixel size would make the moving parts jitter.
constexpr int kUnitsPerPoint = 10;
constexpr int kRenderDotsPerInch = 72 * kUnitsPerPoint;
constexpr RgbColour kPaper = MakeRgb(255, 255, 255);

} // namespace

void PaintMovieFrame(QPainter& painter, const AnimationMovie& movie, const MovieFrame& frame,
                     const QRect& target, const MoviePlacement& placement) {
    const double stageHeight = static_cast<double>(movie.Stage().Height()) / kPageUnitsPerPoint;
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.translate(target.left() + placement.left, target.top() + placement.top);
    painter.scale(placement.pixelsPerPointX / kUnitsPerPoint,
                  placement.pixelsPerPointY / kUnitsPerPoint);
    // The art's y grows upward from the stage's bottom edge.
    painter.translate(0, stageHeight * kUnitsPerPoint);
    {
        QtDeviceContext device(painter);
        // A read movie holds only commands the renderer knows, so it never has to ask.
        QtUiServices ui;
        GdiRenderer renderer(kRenderDotsPerInch, kRenderDotsPerInch, device, kPaper, ui);
        renderer.SetVisible(movie.Stage());
        frame.art.Draw(frame.art.Centre(), renderer);
    }
    painter.restore();
}

} // namespace tarq
