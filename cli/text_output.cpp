#include "cli/text_output.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

namespace tarq::cli {

bool WriteTextOutput(std::string_view command, const std::string& path, std::string_view text) {
    if (path.empty()) {
        std::cout << text;
        return static_cast<bool>(std::cout.flush());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) ||
        !out.flush()) {
        std::cerr << "tarq " << command << ": cannot write " << path << ": " << std::strerror(errno)
                  << '\n';
        return false;
    }
    return true;
}

} // namespace tarq::cli
