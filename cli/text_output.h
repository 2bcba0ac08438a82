#pragma once

#include <string>
#include <string_view>

namespace tarq::cli {

// Writes a command's text output to standard output, or to `path` when one is given
// (replacing the file). On failure prints "tarq COMMAND: cannot write PATH: reason" to
// standard error and returns false.
bool WriteTextOutput(std::string_view command, const std::string& path, std::string_view text);

} // namespace tarq::cli
