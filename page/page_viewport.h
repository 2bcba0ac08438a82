#pragma once

// What a drawing pass or a hit test looks at: the device scale and the part of the page, in
// page units, that matters (the repaint band, or the pointer for mouse tracking).

#include "page/page_geometry.h"
#include "platform/device_context.h"

#include <cstdint>

namespace tarq {

class PageViewport {
public:
    // `scaleX` and `scaleY` are device pixels per inch, zoom already applied. The visible
    // rectangle is empty until SetClip or SetVisible sets it.
    PageViewport(std::int32_t scaleX, std::int32_t scaleY);
    virtual ~PageViewport();

    std::int32_t ScaleX() const { return scaleX_; }
    std::int32_t ScaleY() const { return scaleY_; }
    void SetScale(std::int32_t scaleX, std::int32_t scaleY);

    const PageRect& Visible() const { return visible_; }
    void SetVisible(const PageRect& visible) { visible_ = visible; }
    // Makes the device rectangle `device`, converted to page units corner by corner, the
    // visible rectangle.
    void SetClip(const DeviceRect& device);

    // True when `rect` overlaps the visible rectangle. A rectangle of zero width is never
    // visible; one of zero height is when it lies inside the visible band, so that rules
    // still draw.
    bool IsVisible(const PageRect& rect) const;

    // Page units to device pixels on each axis.
    std::int32_t ToDeviceX(std::int32_t x) const;
    std::int32_t ToDeviceY(std::int32_t y) const;

private:
    std::int32_t scaleX_;
    std::int32_t scaleY_;
    PageRect visible_;
};

} // namespace tarq
