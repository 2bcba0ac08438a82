#include "page/gdi_font_cache.h"

#include "page/fonts.h"
#include "page/page_units.h"

namespace tarq {

GdiFontCache::GdiFontCache(DeviceContext& device, std::int32_t scaleY)
    : device_(device), scaleY_(scaleY) {}

GdiFontCache::~GdiFontCache() {
    for (FontHandle font : fonts_) {
        if (font)
            device_.DeleteFont(font);
    }
    for (const auto& [key, font] : scaledFonts_)
        device_.DeleteFont(font);
}

FontHandle GdiFontCache::FontFor(int index, std::uint16_t horizontalSize) {
    const FontEntry& entry = GetFontEntry(index);
    if (horizontalSize == entry.horizontalSize) {
        FontHandle& font = fonts_[static_cast<std::size_t>(index)];
        if (!font)
            font = Create(entry, horizontalSize);
        return font;
    }
    FontHandle& font = scaledFonts_[{index, horizontalSize}];
    if (!font)
        font = Create(entry, horizontalSize);
    return font;
}

FontHandle GdiFontCache::Create(const FontEntry& entry, std::int32_t horizontalSize) {
    // The em is the vertical size times 2048 design units: v × 2048 / 40960 points, so
    // v × scale / 1440 pixels. A width is given only for faces drawn narrower or wider than
    // their height implies.
    const std::int32_t height = -MulDiv(entry.verticalSize, scaleY_, 1440);
    const std::int32_t width = horizontalSize == entry.verticalSize
                                   ? 0
                                   : MulDiv(entry.metrics->outline.averageCharWidth,
                                            horizontalSize * scaleY_, kPageUnitsPerInch);
    return device_.CreateFont(entry.metrics->description, height, width);
}

} // namespace tarq
