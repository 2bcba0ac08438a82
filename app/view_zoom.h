#pragma once

// The arithmetic of the view on the screen: the resolutions of the zoom levels, the scroll
// sizes of a page, the scroll position that keeps the window's centre when the zoom changes,
// and the device rectangle that a page-unit area repaints.

#include "page/page_geometry.h"
#include "platform/device_context.h"

#include <cstdint>

namespace tarq {

inline constexpr int kLowestZoom = -1;
inline constexpr int kHighestZoom = 4;

inline bool CanZoomIn(int level) {
    return level < kHighestZoom;
}
inline bool CanZoomOut(int level) {
    return level > kLowestZoom;
}

// The screen's logical resolutions at zoom `level`: × 3/4 per step below 0, × 5/4 per step
// above, each axis by one rounded multiply-then-divide.
DeviceResolution ZoomedResolution(DeviceResolution logical, int level);

struct DeviceSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const DeviceSize&, const DeviceSize&) = default;
};

struct ScrollSizes {
    DeviceSize total;
    DeviceSize page;
    DeviceSize line;
    friend bool operator==(const ScrollSizes&, const ScrollSizes&) = default;
};

// The page's extent with 4 points to the right of it, in pixels, plus one pixel each way; a
// page step is a fifth of it and a line step a fortieth.
ScrollSizes ScrollSizesOf(const PageRect& extent, DeviceResolution resolution);

// The scroll position after a zoom from `before` to `after` that keeps the page point at the
// centre of the client area there, kept within the new total size.
DevicePoint ScrollKeepingCentre(DevicePoint scroll, DeviceSize client, DeviceResolution before,
                                DeviceResolution after, DeviceSize total);

// The client rectangle that repaints `area`: grown by 1 point, in pixels, grown by 2 pixels,
// moved by the scroll position.
DeviceRect RepaintRect(const PageRect& area, DeviceResolution resolution, DevicePoint scroll);

} // namespace tarq
