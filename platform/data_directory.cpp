#include "platform/data_directory.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace tarq {
namespace {

bool IsDirectory(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

std::optional<std::filesystem::path> ExecutableDirectory() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::nullopt;
    return executable.parent_path();
}

} // namespace

std::optional<std::filesystem::path> DataDirectory() {
    if (const char* configured = std::getenv("TARQ_DATA_DIR");
        configured != nullptr && *configured != '\0')
        return IsDirectory(configured) ? std::optional<std::filesystem::path>(configured)
                                       : std::nullopt;
    const std::optional<std::filesystem::path> executableDirectory = ExecutableDirectory();
    if (!executableDirectory)
        return std::nullopt;
    // Build trees keep executables a few folders below the tree's root: cli/tarq,
    // tests/page/tarq_page_tests.
    std::filesystem::path folder = *executableDirectory;
    for (int level = 0; level <= 3 && !folder.empty(); ++level) {
        if (IsDirectory(folder / "data"))
            return folder / "data";
        if (folder == folder.root_path())
            break;
        folder = folder.parent_path();
    }
    const std::filesystem::path installed =
        executableDirectory->parent_path() / "share" / "halvern-tarq";
    if (IsDirectory(installed))
        return installed;
    return std::nullopt;
}

std::vector<std::filesystem::path> BundledFontFiles() {
    std::vector<std::filesystem::path> files;
    const std::optional<std::filesystem::path> data = DataDirectory();
    if (!data)
        return files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(*data / "fonts", error)) {
        if (entry.path().extension() == ".ttf")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace tarq
