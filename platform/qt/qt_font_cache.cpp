#include "platform/qt/qt_font_cache.h"

#include <QFont>
#include <algorithm>

namespace tarq {
namespace {

QtFontCache::Font MakeFont(const FontDescription& description, int pixels) {
    QFont font(QString::fromStdString(description.faceName));
    font.setPixelSize(pixels);
    if (description.weight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp(description.weight, 100, 900)));
    font.setItalic(description.italic);
    // Only the named face: a missing glyph must not be taken from another family.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    QtFontCache::Font made{QRawFont::fromFont(font)};
    made.raw.setPixelSize(pixels);
    made.averageCharWidth = made.raw.averageCharWidth();
    return made;
}

} // namespace

const QtFontCache::Font& QtFontCache::Find(const FontDescription& description, int pixels) {
    pixels = std::max(1, pixels);
    // Weights at or below 0 all leave the face's own weight.
    const int weight = description.weight > 0 ? description.weight : 0;
    const Key key{description.faceName, pixels, weight, description.italic};
    const auto found = fonts_.find(key);
    if (found != fonts_.end())
        return found->second;
    return fonts_.emplace(key, MakeFont(description, pixels)).first->second;
}

} // namespace tarq
