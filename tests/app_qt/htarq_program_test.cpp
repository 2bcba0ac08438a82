// The program htarq refuses any argument before it starts anything.

#include "tests/cli/run_tarq.h"

#include <gtest/gtest.h>

namespace tarq {
namespace {

// The error text is compared whole, so one more line of output fails the test. Only the first
// argument is named: for -platform offscreen the message quotes -platform. The exit status tells a
// refusal from a normal end.
TEST(HtarqProgramTest, AnyArgumentIsRefusedWithOneLineAndExitStatus2) {
    const std::vector<std::vector<std::string>> cases = {
        {"--help"}, {"HTARQ.x87"}, {""}, {"-platform", "offscreen"}};
    for (const std::vector<std::string>& arguments : cases) {
        SCOPED_TRACE(arguments.front());
        const cli::testing::TarqResult result =
            cli::testing::RunProgram(HTARQ_EXECUTABLE, arguments);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "htarq: takes no arguments (got \"" + arguments.front() + "\")\n");
    }
}

} // namespace
} // namespace tarq
