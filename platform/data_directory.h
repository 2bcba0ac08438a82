#pragma once

// The program's data folder: the fonts, sample catalogue and art shipped with it.

#include <filesystem>
#include <optional>
#include <vector>

namespace tarq {

// The folder named by the environment variable TARQ_DATA_DIR when it is set; otherwise the
// "data" folder of the build tree the executable sits in (beside it or up to three folders
// above), or the installed "share/halvern-tarq" folder beside the executable's "bin" folder.
// Empty when none exists.
std::optional<std::filesystem::path> DataDirectory();

// The font files (.ttf) in the data folder's "fonts" folder, sorted by name; empty when
// there are none.
std::vector<std::filesystem::path> BundledFontFiles();

} // namespace tarq
