#include "tests/cli/run_tarq.h"
#include "tests/cli/scratch_files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace tarq::cli::testing {
namespace {

TEST(TarqOptions, HelpAndVersionSucceed) {
    TarqResult help = RunTarq({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.out.find("tarq"), std::string::npos);

    TarqResult version = RunTarq({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out.rfind("tarq ", 0), 0u) << version.out;
}

TEST(TarqOptions, UnknownOrMissingSubcommandIsAUsageError) {
    EXPECT_EQ(RunTarq({}).exitStatus, 2);
    EXPECT_EQ(RunTarq({"no-such-command"}).exitStatus, 2);
}

// Every command that reads a catalogue file says the same when it cannot open it: "tarq
// COMMAND: cannot open PATH: REASON", or "tarq COMMAND: PATH is not a regular file" for a
// directory (but for check, which reads a directory as a source directory), pipe or device
// (which might never end), and exits with status 1.
TEST(TarqOptions, EveryCommandReportsAnInputItCannotOpenAlike) {
    struct Case {
        std::string command;
        std::vector<std::string> after; // the arguments after the catalogue's path
        bool readsDirectories = false;
    };
    const std::vector<Case> cases = {
        {"check", {}, true},
        {"list", {}},
        {"show", {"0", "0", "0", "0", "0"}},
        {"usage", {"1234"}},
        {"find", {"Alto"}},
        {"export", {}},
        {"unpack", {"-o", "/nonexistent/sources"}},
    };
    const std::filesystem::path scratch = MakeScratchDirectory("tarq_inputs");
    ASSERT_FALSE(scratch.empty());
    const std::string pipe = (scratch / "pipe").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct Input {
        std::string path;
        std::string message; // after "tarq COMMAND: "
    };
    const std::vector<Input> inputs = {
        {"/nonexistent/HTARQ.x87", "cannot open /nonexistent/HTARQ.x87: No such file or directory"},
        {"/tmp", "/tmp is not a regular file"},
        {"/dev/zero", "/dev/zero is not a regular file"},
        {pipe, pipe + " is not a regular file"},
    };
    for (const Case& c : cases) {
        for (const Input& input : inputs) {
            if (c.readsDirectories && input.path == "/tmp")
                continue;
            std::vector<std::string> arguments = {c.command, input.path};
            arguments.insert(arguments.end(), c.after.begin(), c.after.end());
            const TarqResult result = RunTarq(arguments);
            SCOPED_TRACE(c.command + " " + input.path);
            EXPECT_EQ(result.exitStatus, 1);
            EXPECT_EQ(result.err, "tarq " + c.command + ": " + input.message + "\n");
            EXPECT_EQ(result.out, "");
        }
    }
    std::filesystem::remove_all(scratch);
}

} // namespace
} // namespace tarq::cli::testing
