/*
 * Places a vector drawing on the page and hands its stored arrays to the renderer, or draws a
 * filled box while there are none. The arrays are kept as given, so whoever sets them must supply
 * the final 0 and the leading count.
 */
#include "page/art_drawing.h"

#include "page/renderer.h"

#include <utility>

namespace tarq {

void ArtDrawing::Draw(const PagePoint& origin, Renderer& renderer) const {
    const PageRect placed = Offset(Extent(), origin);
    if (!renderer.IsVisible(placed))
        return;
    if (!HasCommands()) {
        renderer.RenderRect(placed.left, placed.top, placed.right, placed.bottom,
                            kArtPlaceholderFill, 0, 0);
        return;
    }
    // The shift is origin minus centre, so 5000 and 1200 give 3800; subtracting in 64 bits avoids
    // overflow before the clamp. The + 1 skips the count in element 0.
    renderer.RenderLineArt(ClampToPageUnits(std::int64_t{origin.x} - centre_.x),
                           ClampToPageUnits(std::int64_t{origin.y} - centre_.y), commands_.data(),
                           operands_.data() + 1, nullptr);
}

void ArtDrawing::SetBounds(const PageRect& extent, const PagePoint& centre) {
    SetExtent(extent);
    centre_ = centre;
}

void ArtDrawing::SetDrawing(std::vector<char> commands, std::vector<float> operands) {
    commands_ = std::move(commands);
    operands_ = std::move(operands);
}

void ArtDrawing::ClearDrawing() {
    commands_.clear();
    operands_.clear();
}

} // namespace tarq
