/*
 * Wraps standard file calls for tests that build and alter catalogue folders; paths into the
 * repository start from TARQ_SOURCE_DIR, which is read on each call.
 */
#include "tests/cli/scratch_files.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace tarq::cli::testing {

namespace fs = std::filesystem;

fs::path MakeScratchDirectory(std::string_view prefix) {
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "_XXXXXX")).string();
    // mkdtemp writes the chosen name over the six X in place, so it needs a writable buffer, and
    // `pattern` then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr)
        return {};
    return pattern;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    if (path.has_parent_path())
        fs::create_directories(path.parent_path());
    // The temporary stream closes when this statement ends, so the bytes are handed over before a
    // following tarq run reads them.
    std::ofstream(path, std::ios::binary) << bytes;
}

fs::path SourceDirectory() {
    const char* root = std::getenv("TARQ_SOURCE_DIR");
    return root ? root : ".";
}

fs::path SampleSourceDirectory() {
    return SourceDirectory() / "data" / "sample";
}

fs::path ExampleSourceDirectory() {
    const char* root = std::getenv("TARQ_SOURCE_DIR");
    return fs::path(root ? root : ".") / "docs" / "example";
}

bool CopyExampleWithChange(const fs::path& directory, const std::string& file,
                           std::string_view original, std::string_view written) {
    fs::remove_all(directory);
    fs::copy(ExampleSourceDirectory(), directory, fs::copy_options::recursive);
    std::string text = ReadFile(directory / file);
    const std::size_t at = text.find(original);
    // The copy already exists here, so a false result leaves the unchanged example in `directory`.
    if (at == std::string::npos)
        return false;
    text.replace(at, original.size(), written);
    WriteFile(directory / file, text);
    return true;
}

} // namespace tarq::cli::testing
