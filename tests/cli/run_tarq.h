#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tarq::cli::testing {

struct TarqResult {
    int exitStatus = -1;
    std::string out; // standard output
    std::string err; // standard error
};

// Runs the built tarq executable with the given arguments (each passed as one word, no shell).
TarqResult RunTarq(const std::vector<std::string>& arguments);

// Runs `program` (a copy of tarq, say) the same way.
TarqResult RunProgram(const std::string& program, const std::vector<std::string>& arguments);

// RunTarq with no file that tarq writes allowed to grow past `bytes`: a write beyond fails as
// it would on a full disk.
TarqResult RunTarqWithFileSizeLimit(const std::vector<std::string>& arguments, std::size_t bytes);

} // namespace tarq::cli::testing
