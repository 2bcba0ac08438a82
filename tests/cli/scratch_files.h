#pragma once

// Files and folders the command-line tests write and read around a tarq run.

#include <filesystem>
#include <string>
#include <string_view>

namespace tarq::cli::testing {

// Makes a fresh directory under the system's temporary folder, named from `prefix`; empty when
// it cannot be made. The caller removes it.
std::filesystem::path MakeScratchDirectory(std::string_view prefix);

// The whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// Writes `bytes` as the whole file, making its folder first.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// The repository's top folder: $TARQ_SOURCE_DIR, or the working directory without it.
std::filesystem::path SourceDirectory();

// The bundled sample catalogue's source directory.
std::filesystem::path SampleSourceDirectory();

// The worked example of the authors' guide: docs/example.
std::filesystem::path ExampleSourceDirectory();

// Copies the worked example to `directory`, replacing what is there, with one change: in
// `file`, the first `original` becomes `written`. False when the file does not hold `original`.
bool CopyExampleWithChange(const std::filesystem::path& directory, const std::string& file,
                           std::string_view original, std::string_view written);

} // namespace tarq::cli::testing
