#pragma once

// The font source of the programs: fontconfig picks the face for a request, FreeType reads it.
// Fonts shipped with the program are offered beside the system's own through a private
// fontconfig configuration, so they need not be installed for the user.

#include "platform/font_source.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace tarq {

// Null when FreeType or fontconfig cannot start. A private font file that cannot be added is
// left out; the font check then finds its face missing.
std::unique_ptr<FontSource>
CreateFreetypeFontSource(const std::vector<std::filesystem::path>& privateFonts);

// The source with the fonts of the program's data folder.
std::unique_ptr<FontSource> CreateFreetypeFontSourceWithBundledFonts();

} // namespace tarq
