#include "tests/cli/run_tarq.h"

#include <gtest/gtest.h>
#include <string>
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
// COMMAND: cannot open PATH: REASON", a directory included (but for check, which reads a
// directory as a source directory), and exits with status 1.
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
        {"unpack", {"-o", "/nonexistent/sources"}},
    };
    struct Input {
        std::string path;
        std::string reason;
    };
    const std::vector<Input> inputs = {{"/nonexistent/HTARQ.x87", "No such file or directory"},
                                       {"/tmp", "it is a directory"}};
    for (const Case& c : cases) {
        for (const Input& input : inputs) {
            if (c.readsDirectories && input.path == "/tmp")
                continue;
            std::vector<std::string> arguments = {c.command, input.path};
            arguments.insert(arguments.end(), c.after.begin(), c.after.end());
            const TarqResult result = RunTarq(arguments);
            SCOPED_TRACE(c.command + " " + input.path);
            EXPECT_EQ(result.exitStatus, 1);
            EXPECT_EQ(result.err, "tarq " + c.command + ": cannot open " + input.path + ": " +
                                      input.reason + "\n");
            EXPECT_EQ(result.out, "");
        }
    }
}

} // namespace
} // namespace tarq::cli::testing
