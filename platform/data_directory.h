#pragma once

// The program's data folder: the fonts, sample catalogue and art shipped with it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarq {

// Where the data folder may be, in the order it is looked for.
struct DataDirectoryPlaces {
    // The value of TARQ_DATA_DIR; empty when unset or set to nothing.
    std::string configured;
    // The running executable, resolved; empty when unknown.
    std::filesystem::path executable;
    // The installed data folder of the prefix the program was built for.
    std::filesystem::path installed;
    // The top of the build tree the program was built in.
    std::filesystem::path buildTree;
};

// The data folder: the configured folder when one is configured (and nothing else, so a
// mistyped setting is not covered up); otherwise "share/halvern-tarq" beside the executable's
// folder (a relocated install), then the installed folder, then the build tree's "data" folder
// for an executable inside that build tree. A folder called "data" that merely sits near the
// executable is never taken: it may belong to anything. Empty when none exists.
std::optional<std::filesystem::path> FindDataDirectory(const DataDirectoryPlaces& places);

// The places of this process and of the build that made it.
DataDirectoryPlaces ProcessDataDirectoryPlaces();

// FindDataDirectory for this process.
std::optional<std::filesystem::path> DataDirectory();

// The font files (.ttf) in the data folder's "fonts" folder, sorted by name; empty when
// there are none.
std::vector<std::filesystem::path> BundledFontFiles();

} // namespace tarq
