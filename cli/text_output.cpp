/*
 * Maps an empty path to the standard output name, so WriteOutput gets one argument for both cases,
 * and reports its error.
 */
#include "cli/text_output.h"

#include "cli/safe_output.h"

#include <iostream>

namespace tarq::cli {

bool WriteTextOutput(std::string_view command, const std::string& path, std::string_view text) {
    std::string error;
    if (WriteOutput(path.empty() ? std::string(kStandardOutput) : path, text, error))
        return true;
    std::cerr << "tarq " << command << ": " << error << '\n';
    return false;
}

} // namespace tarq::cli
