/*
 * Keeps one scale per axis and a visible rectangle in page units, converts coordinates with the
 * first and tests rectangles against the second. SetClip converts with the scales held at that
 * moment; a later SetScale does not adjust the visible rectangle.
 */
#include "page/page_viewport.h"

#include "page/page_units.h"

namespace tarq {

PageViewport::PageViewport(std::int32_t scaleX, std::int32_t scaleY)
    : scaleX_(scaleX), scaleY_(scaleY) {}

PageViewport::~PageViewport() = default;

void PageViewport::SetScale(std::int32_t scaleX, std::int32_t scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

void PageViewport::SetClip(const DeviceRect& device) {
    visible_ = {DeviceToPage(device.left, scaleX_), DeviceToPage(device.top, scaleY_),
                DeviceToPage(device.right, scaleX_), DeviceToPage(device.bottom, scaleY_)};
}

bool PageViewport::IsVisible(const PageRect& rect) const {
    // The comparisons are strict, so rectangles that only share an edge do not overlap.
    return rect.top < visible_.bottom && visible_.top < rect.bottom && rect.left < visible_.right &&
           visible_.left < rect.right && rect.left < rect.right;
}

std::int32_t PageViewport::ToDeviceX(std::int32_t x) const {
    return PageToDevice(x, scaleX_);
}

std::int32_t PageViewport::ToDeviceY(std::int32_t y) const {
    return PageToDevice(y, scaleY_);
}

} // namespace tarq
