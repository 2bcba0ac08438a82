#pragma once

// One face opened with FreeType, read in its design units and scaled to an em of 2048.

#include <ft2build.h>
#include <memory>
#include <string>
#include FT_FREETYPE_H

#include "platform/font_source.h"

namespace tarq {

class FreetypeFontFace : public FontFace {
public:
    // Takes ownership of `face`; `library` is kept alive as long as the face.
    FreetypeFontFace(std::shared_ptr<FT_LibraryRec_> library, FT_Face face, std::string faceName,
                     FontDescription description);
    ~FreetypeFontFace() override;
    FreetypeFontFace(const FreetypeFontFace&) = delete;
    FreetypeFontFace& operator=(const FreetypeFontFace&) = delete;

    std::string FaceName() const override { return faceName_; }
    std::optional<OutlineMetrics> ReadOutlineMetrics() const override;
    std::optional<GlyphMetrics> ReadGlyphMetrics(std::uint8_t code) const override;
    std::optional<std::vector<KerningPair>> ReadKerningPairs() const override;
    std::optional<FontDescription> ReadDescription() const override { return description_; }

private:
    FT_UInt GlyphIndex(std::uint8_t code) const;

    std::shared_ptr<FT_LibraryRec_> library_;
    FT_Face face_;
    std::string faceName_;
    FontDescription description_;
    // Symbol faces map character codes into U+F000..U+F0FF instead of through the code page.
    bool symbolCharmap_ = false;
};

} // namespace tarq
