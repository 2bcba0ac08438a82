#pragma once

// The font source of the programs: fontconfig picks the face for a request, FreeType reads it.
// Fonts shipped with the program are offered beside the system's own through a private
// fontconfig configuration, so they need not be installed for the user.

#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <memory>
#include <vector>
#include FT_FREETYPE_H

#include "platform/font_source.h"

namespace tarq {

class FreetypeFontSource : public FontSource {
public:
    // Null when FreeType or fontconfig cannot start. A private font file that cannot be added
    // is left out; the font check then finds its face missing.
    static std::unique_ptr<FreetypeFontSource>
    Create(const std::vector<std::filesystem::path>& privateFonts);
    // The source with the fonts of the program's data folder.
    static std::unique_ptr<FreetypeFontSource> CreateWithBundledFonts();

    ~FreetypeFontSource() override;
    FreetypeFontSource(const FreetypeFontSource&) = delete;
    FreetypeFontSource& operator=(const FreetypeFontSource&) = delete;

    std::unique_ptr<FontFace> CreateFace(const FontRequest& request) override;

private:
    FreetypeFontSource(std::shared_ptr<FT_LibraryRec_> library, FcConfig* config);

    std::shared_ptr<FT_LibraryRec_> library_;
    FcConfig* config_;
};

} // namespace tarq
