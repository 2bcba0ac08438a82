/*
 * Converts between page units and pixels for zooming, scrolling and repainting. The functions keep
 * no state: the resolution from ZoomedResolution is what the others take to work at a zoom level.
 */
#include "app/view_zoom.h"

#include "page/page_units.h"

#include <algorithm>

namespace tarq {
namespace {

constexpr std::int32_t kRightMargin = Points(4);
constexpr std::int32_t kRepaintMargin = Points(1);
constexpr int kRepaintPixels = 2;

std::int32_t Power(std::int32_t base, int exponent) {
    std::int32_t result = 1;
    for (int step = 0; step < exponent; ++step)
        result *= base;
    return result;
}

int KeptInside(int position, int client, int total) {
    // The end is limited first and 0 last, so a page smaller than the window (total 300, client
    // 500) gives -200 and then 0.
    if (position + client > total)
        position = total - client;
    return std::max(position, 0);
}

} // namespace

DeviceResolution ZoomedResolution(DeviceResolution logical, int level) {
    if (level == 0)
        return logical;
    const int steps = level < 0 ? -level : level;
    // Level 2 gives 25/16, so 96 becomes 150; level -1 gives 3/4, so 96 becomes 72.
    const std::int32_t numerator = Power(level < 0 ? 3 : 5, steps);
    const std::int32_t denominator = Power(4, steps);
    return {MulDiv(logical.x, numerator, denominator), MulDiv(logical.y, numerator, denominator)};
}

ScrollSizes ScrollSizesOf(const PageRect& extent, DeviceResolution resolution) {
    const DeviceSize total{PageToDevice(extent.right + kRightMargin, resolution.x) + 1,
                           PageToDevice(extent.bottom, resolution.y) + 1};
    return {total, {total.width / 5, total.height / 5}, {total.width / 40, total.height / 40}};
}

DevicePoint ScrollKeepingCentre(DevicePoint scroll, DeviceSize client, DeviceResolution before,
                                DeviceResolution after, DeviceSize total) {
    // With scroll 100, client width 400 and a zoom from 96 to 120, the centre pixel 300 moves to
    // 375 and the new scroll is 175, apart from rounding.
    const std::int32_t centreX = DeviceToPage(client.width / 2 + scroll.x, before.x);
    const std::int32_t centreY = DeviceToPage(client.height / 2 + scroll.y, before.y);
    const int x = PageToDevice(centreX, after.x) - client.width / 2;
    const int y = PageToDevice(centreY, after.y) - client.height / 2;
    return {KeptInside(x, client.width, total.width), KeptInside(y, client.height, total.height)};
}

DeviceRect RepaintRect(const PageRect& area, DeviceResolution resolution, DevicePoint scroll) {
    // The point of margin scales with the zoom; the 2 pixels do not.
    return {PageToDevice(area.left - kRepaintMargin, resolution.x) - kRepaintPixels - scroll.x,
            PageToDevice(area.top - kRepaintMargin, resolution.y) - kRepaintPixels - scroll.y,
            PageToDevice(area.right + kRepaintMargin, resolution.x) + kRepaintPixels - scroll.x,
            PageToDevice(area.bottom + kRepaintMargin, resolution.y) + kRepaintPixels - scroll.y};
}

} // namespace tarq
