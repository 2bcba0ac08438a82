#include "platform/qt/qt_font_cache.h"

#include "platform/windows1252.h"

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
    made.glyphs = GlyphTableOf(made.raw);
    return made;
}

} // namespace

GlyphTable GlyphTableOf(const QRawFont& font) {
    QString codes;
    codes.reserve(256);
    for (int code = 0; code < 256; ++code)
        codes.append(
            QChar(static_cast<char16_t>(Windows1252ToUnicode(static_cast<std::uint8_t>(code)))));
    // A character map gives one glyph for each character of the basic plane, whatever its
    // neighbours, so the 256 codes are looked up in one call.
    const QList<quint32> glyphs = font.glyphIndexesForString(codes);
    GlyphTable table{};
    std::copy_n(glyphs.begin(), std::min<qsizetype>(glyphs.size(), 256), table.begin());
    return table;
}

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
