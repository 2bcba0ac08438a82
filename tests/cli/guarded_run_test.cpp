/*
 * Drives RunGuarded with a table of callables, one that returns and four that throw. Each is
 * paired with a real CLI11 subcommand, and a string stream takes the place of the error output, so
 * that both the returned status and the exact text can be compared.
 */
#include "cli/guarded_run.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarq::cli {
namespace {

// Whatever a command throws ends as one line naming the command and exit status 1; a command
// that returns keeps its status and writes nothing more.
TEST(GuardedRun, TurnsAnEscapingExceptionIntoOneLine) {
    struct Case {
        std::string name;
        std::function<int()> run;
        int status;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"returns", [] { return 2; }, 2, ""},
        {"runtime error", []() -> int { throw std::runtime_error("disk on fire"); }, 1,
         "tarq unpack: disk on fire\n"},
        {"filesystem error",
         []() -> int {
             // The library decides how what() words a filesystem_error, so the expected line below
             // is built from an equal exception instead of a fixed text.
             throw std::filesystem::filesystem_error(
                 "cannot list", std::make_error_code(std::errc::is_a_directory));
         },
         1,
         "tarq unpack: " +
             std::string(std::filesystem::filesystem_error(
                             "cannot list", std::make_error_code(std::errc::is_a_directory))
                             .what()) +
             "\n"},
        {"out of memory", []() -> int { throw std::bad_alloc(); }, 1,
         "tarq unpack: std::bad_alloc\n"},
        {"not an exception", []() -> int { throw 42; }, 1, "tarq unpack: unexpected error\n"},
    };
    CLI::App tarq;
    // The parent app owns the subcommand, so tarq has to stay alive while this pointer is in use.
    CLI::App* unpack = tarq.add_subcommand("unpack");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream err;
        EXPECT_EQ(RunGuarded({unpack, c.run}, err), c.status);
        EXPECT_EQ(err.str(), c.err);
    }
}

} // namespace
} // namespace tarq::cli
