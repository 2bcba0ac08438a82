/*
 * Decides which folder the program reads its shipped data from by testing candidate places on
 * disk. ProcessDataDirectoryPlaces gathers the candidates from the environment, the running
 * process and build-time macros, and FindDataDirectory takes the first that qualifies. Nothing is
 * cached, so each DataDirectory or BundledFontFiles call repeats the search.
 */
#include "platform/data_directory.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace tarq {
namespace {

bool IsDirectory(const std::filesystem::path& path) {
    // The error_code overload keeps an unreadable path from throwing; it simply counts as no
    // directory.
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

std::optional<std::filesystem::path> ExistingDirectory(const std::filesystem::path& path) {
    if (IsDirectory(path))
        return path;
    return std::nullopt;
}

// Whether `path` lies inside `folder`, both taken as they resolve on disk.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code error;
    // Resolving symlinks and ".." on both sides first lets the purely textual comparison below be
    // trusted to compare real locations.
    const std::filesystem::path resolvedFolder = std::filesystem::weakly_canonical(folder, error);
    if (error || resolvedFolder.empty())
        return false;
    const std::filesystem::path resolvedPath = std::filesystem::weakly_canonical(path, error);
    if (error)
        return false;
    // "/b/bin/app" against "/b" gives "bin/app", inside; against "/b/lib" it gives "../bin/app",
    // outside. Equal paths give "." and count as inside.
    const std::filesystem::path relative = resolvedPath.lexically_relative(resolvedFolder);
    return !relative.empty() && *relative.begin() != "..";
}

} // namespace

std::optional<std::filesystem::path> FindDataDirectory(const DataDirectoryPlaces& places) {
    if (!places.configured.empty())
        return ExistingDirectory(places.configured);
    if (!places.executable.empty()) {
        // "/opt/x/bin/app" leads to "/opt/x/share/halvern-tarq".
        const std::filesystem::path relocated =
            places.executable.parent_path().parent_path() / "share" / "halvern-tarq";
        if (IsDirectory(relocated))
            return relocated;
    }
    if (IsDirectory(places.installed))
        return places.installed;
    // The build tree's data folder serves only the build tree's own programs and tests: a
    // program copied elsewhere must not pick up whatever that tree holds today.
    if (!places.executable.empty() && !places.buildTree.empty() &&
        IsInside(places.executable, places.buildTree))
        return ExistingDirectory(places.buildTree / "data");
    return std::nullopt;
}

DataDirectoryPlaces ProcessDataDirectoryPlaces() {
    DataDirectoryPlaces places;
    if (const char* configured = std::getenv("TARQ_DATA_DIR"))
        places.configured = configured;
    std::error_code error;
    places.executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // With no executable path, FindDataDirectory skips both the relocated and the build-tree
    // candidates.
    if (error)
        places.executable.clear();
    places.installed = TARQ_INSTALLED_DATA_DIR;
    places.buildTree = TARQ_BUILD_TREE_DIR;
    return places;
}

std::optional<std::filesystem::path> DataDirectory() {
    return FindDataDirectory(ProcessDataDirectoryPlaces());
}

std::vector<std::filesystem::path> BundledFontFiles() {
    std::vector<std::filesystem::path> files;
    const std::optional<std::filesystem::path> data = DataDirectory();
    if (!data)
        return files;
    std::error_code error;
    // A missing "fonts" folder yields the end iterator, so the result stays empty.
    for (const auto& entry : std::filesystem::directory_iterator(*data / "fonts", error)) {
        if (entry.path().extension() == ".ttf")
            files.push_back(entry.path());
    }
    // Directory iteration order is unspecified; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace tarq
