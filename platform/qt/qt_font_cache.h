#pragma once

// The Qt raw fonts of the faces a device context draws with, made once per face, weight,
// slant and pixel size. Making a raw font looks the face up in Qt's font database and sizes a
// new font engine, which costs as much as drawing a few runs of text; a screen view that
// paints a small area again and again keeps one cache for all its paints, so that a repaint
// of one row does not make its fonts anew. A cache belongs to one thread, like the fonts in
// it, and must not outlive the application object.

#include "platform/device_context.h"

#include <QRawFont>
#include <array>
#include <map>
#include <string>
#include <tuple>

namespace tarq {

// The glyph index of each Windows-1252 code in one font.
using GlyphTable = std::array<quint32, 256>;

// The glyphs `font` maps the 256 codes to, as its character map gives them one by one.
GlyphTable GlyphTableOf(const QRawFont& font);

class QtFontCache {
public:
    struct Font {
        QRawFont raw;
        // The face's average character width at this size, in pixels.
        qreal averageCharWidth = 0;
        GlyphTable glyphs{};
    };

    // The font of `description` at `pixels` pixels to the em (at least 1), made on the first
    // request. The reference stays valid for the cache's lifetime.
    const Font& Find(const FontDescription& description, int pixels);

private:
    // Face name, pixel size, weight, italic.
    using Key = std::tuple<std::string, int, int, bool>;
    std::map<Key, Font> fonts_;
};

} // namespace tarq
