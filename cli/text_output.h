#pragma once

#include <string>
#include <string_view>

namespace tarq::cli {

// Writes a command's text output to standard output (no path, or "-") or to `path`, through
// the safe writer: a file is replaced only once the whole text is on disk. On failure prints
// "tarq COMMAND: cannot write PATH: reason" to standard error and returns false.
bool WriteTextOutput(std::string_view command, const std::string& path, std::string_view text);

} // namespace tarq::cli
