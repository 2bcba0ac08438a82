// Command lines run on the bundled sample, each with the exit status and the two streams it
// must give: the conventions every command keeps (misspelt commands, help, which stream gets
// what) and the selection of vehicles by name.
#include "tests/cli/run_tarq.h"
#include "tests/cli/scratch_files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tarq::cli::testing {
namespace {

namespace fs = std::filesystem;

// What one stream must hold.
struct Expect {
    enum Kind { kEmpty, kExactly, kContains, kOneJsonObject } kind = kEmpty;
    std::string text;
};

Expect Empty() {
    return {Expect::kEmpty, ""};
}
Expect Exactly(std::string text) {
    return {Expect::kExactly, std::move(text)};
}
Expect Contains(std::string text) {
    return {Expect::kContains, std::move(text)};
}
Expect OneJsonObject() {
    return {Expect::kOneJsonObject, ""};
}

void Check(const char* stream, const Expect& expect, const std::string& actual) {
    SCOPED_TRACE(stream);
    switch (expect.kind) {
    case Expect::kEmpty:
        EXPECT_EQ(actual, "");
        break;
    case Expect::kExactly:
        EXPECT_EQ(actual, expect.text);
        break;
    case Expect::kContains:
        EXPECT_NE(actual.find(expect.text), std::string::npos) << actual;
        break;
    case Expect::kOneJsonObject: {
        const nlohmann::json parsed = nlohmann::json::parse(actual, nullptr, false);
        EXPECT_TRUE(parsed.is_object()) << actual;
        break;
    }
    }
}

struct CommandLine {
    std::vector<std::string> arguments; // "CATALOG" stands for the packed sample
    int exitStatus;
    Expect out;
    Expect err;
};

class CommandLineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = MakeScratchDirectory("tarq_command_line");
        catalog_ = (root_ / "HTARQ.x87").string();
        const TarqResult pack = RunTarq({"pack", SampleSourceDirectory().string(), "-o", catalog_});
        ASSERT_EQ(pack.exitStatus, 0) << pack.err;
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }

    static void RunTable(const std::vector<CommandLine>& table) {
        for (const CommandLine& line : table) {
            std::vector<std::string> arguments = line.arguments;
            std::string shown = "tarq";
            for (std::string& argument : arguments) {
                shown += " " + argument;
                if (argument == "CATALOG")
                    argument = catalog_;
            }
            SCOPED_TRACE(shown);
            const TarqResult result = RunTarq(arguments);
            EXPECT_EQ(result.exitStatus, line.exitStatus) << result.out << result.err;
            Check("standard output", line.out, result.out);
            Check("standard error", line.err, result.err);
        }
    }

    static inline fs::path root_;
    static inline std::string catalog_;
};

TEST_F(CommandLineTest, CommandsAndHelp) {
    RunTable({
        {{"chek", "CATALOG"},
         2,
         Empty(),
         Exactly("tarq: chek is not a tarq command; did you mean check?\n"
                 "Run tarq --help for more information.\n")},
        {{"sho"}, 2, Empty(), Contains("did you mean show?")},
        {{"usgae"}, 2, Empty(), Contains("did you mean usage?")},
        {{"xyzzy"}, 2, Empty(), Contains("xyzzy is not a tarq command; the commands are: check")},
        {{"--version", "xyzzy"}, 2, Empty(), Contains("xyzzy is not a tarq command")},
        {{}, 2, Empty(), Contains("A subcommand is required")},
        {{"help"}, 0, Contains("Usage: tarq [OPTIONS] SUBCOMMAND"), Empty()},
        {{"help", "show"}, 0, Contains("Usage: tarq show [OPTIONS] CATALOG GROUP"), Empty()},
        {{"help", "lst"}, 2, Empty(), Contains("lst is not a tarq command; did you mean list?")},
        {{"show", "--help"}, 0, Contains("Usage: tarq show [OPTIONS] CATALOG GROUP"), Empty()},
    });
}

// `tarq help COMMAND` prints what `tarq COMMAND --help` prints, and `tarq help` what `tarq
// --help` does.
TEST_F(CommandLineTest, HelpCommandMatchesTheHelpOption) {
    EXPECT_EQ(RunTarq({"help"}).out, RunTarq({"--help"}).out);
    for (const std::string command : {"check", "list", "show", "usage", "pack", "unpack"})
        EXPECT_EQ(RunTarq({"help", command}).out, RunTarq({command, "--help"}).out) << command;
}

TEST_F(CommandLineTest, ResultsOnStandardOutputDiagnosticsOnStandardError) {
    const std::string written = (root_ / "usage.txt").string();
    RunTable({
        {{"check", "CATALOG"}, 0, Contains("searched "), Empty()},
        {{"usage", "CATALOG", "TV4139"},
         1,
         Empty(),
         Exactly("Part TV4139 does not appear in any listings.\n")},
        {{"usage", "CATALOG", "TV4139", "--format", "json"},
         1,
         Empty(),
         Exactly("Part TV4139 does not appear in any listings.\n")},
        {{"usage", "CATALOG", "TV4100", "--format", "json"}, 0, OneJsonObject(), Empty()},
        {{"usage", "CATALOG", "no-such-part"}, 1, Empty(), Contains("tarq usage: no part")},
        {{"usage", "CATALOG", "TV4100", "--output", written}, 0, Empty(), Empty()},
        {{"list", "CATALOG", "7"}, 2, Empty(), Contains("not a vehicle group")},
        {{"show", "CATALOG", "0", "0", "0", "0", "9"}, 1, Empty(), Contains("Listing 9")},
    });
    EXPECT_NE(ReadFile(written), "");
}

} // namespace
} // namespace tarq::cli::testing
