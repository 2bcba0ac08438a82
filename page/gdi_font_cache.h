#pragma once

// The device fonts of one drawing pass: one per font table entry and horizontal text scale,
// created from the entry's captured face description on first use and deleted with the cache.

#include "page/fonts.h"
#include "platform/device_context.h"

#include <array>
#include <cstdint>
#include <map>
#include <utility>

namespace tarq {

class GdiFontCache {
public:
    // Fonts are sized for `scaleY` device pixels per inch.
    GdiFontCache(DeviceContext& device, std::int32_t scaleY);
    ~GdiFontCache();
    GdiFontCache(const GdiFontCache&) = delete;
    GdiFontCache& operator=(const GdiFontCache&) = delete;

    // The font for table entry `index` whose characters advance `horizontalSize` page units
    // per design unit (the entry's own size, or that size scaled for condensed text).
    // The fonts must not be selected into the device when the cache is destroyed.
    FontHandle FontFor(int index, std::uint16_t horizontalSize);

private:
    FontHandle Create(const FontEntry& entry, std::int32_t horizontalSize);

    DeviceContext& device_;
    std::int32_t scaleY_;
    // Fonts at the entries' own widths, the common case, and fonts for scaled text.
    std::array<FontHandle, kFontEntryCount> fonts_{};
    std::map<std::pair<int, std::uint16_t>, FontHandle> scaledFonts_;
};

} // namespace tarq
