// The man page docs/tarq.1 against tarq's own help, so that the two cannot drift: every
// command --help lists has a section naming each of its arguments and options, and no section
// names a command that is gone. And the bash completion that tarq writes: it loads in bash
// and completes commands, options and option values.
#include "tests/cli/line_diff.h"
#include "tests/cli/run_tarq.h"
#include "tests/cli/scratch_files.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace tarq::cli::testing {
namespace {

namespace fs = std::filesystem;

// The first words of the lines under `heading` ("Subcommands:") of a --help text, up to the
// next blank line; for "Options:" each name of an option ("-o,--output" gives two).
std::vector<std::string> HelpEntries(const std::string& help, const std::string& heading) {
    std::vector<std::string> entries;
    bool inside = false;
    for (const std::string& line : Lines(help)) {
        if (line == heading) {
            inside = true;
            continue;
        }
        if (!inside)
            continue;
        if (line.empty())
            break;
        if (line.rfind("  ", 0) != 0 || line[2] == ' ')
            continue; // a description carried onto its own line
        std::string first = line.substr(2, line.find(' ', 2) - 2);
        std::istringstream names(first);
        for (std::string name; std::getline(names, name, ',');)
            entries.push_back(name);
    }
    return entries;
}

// The man page as its words read: "\-" as "-", font changes dropped.
std::string ManPageText() {
    const std::string roff = ReadFile(SourceDirectory() / "docs" / "tarq.1");
    std::string text = std::regex_replace(roff, std::regex(R"(\\f[BIRP])"), "");
    return std::regex_replace(text, std::regex(R"(\\-)"), "-");
}

// The text of each ".SS tarq COMMAND" section, up to the next section or subsection.
std::map<std::string, std::string> CommandSections(const std::string& manPage) {
    std::map<std::string, std::string> sections;
    std::string* current = nullptr;
    for (const std::string& line : Lines(manPage)) {
        if (line.rfind(".SS tarq ", 0) == 0) {
            current = &sections[line.substr(9)];
            continue;
        }
        if (line.rfind(".SH", 0) == 0 || line.rfind(".SS", 0) == 0)
            current = nullptr;
        if (current != nullptr)
            *current += line + "\n";
    }
    return sections;
}

TEST(ManPage, DescribesEveryCommandArgumentAndOptionTheHelpShows) {
    const std::string manPage = ManPageText();
    const std::map<std::string, std::string> sections = CommandSections(manPage);
    const TarqResult help = RunTarq({"--help"});
    ASSERT_EQ(help.exitStatus, 0);
    const std::vector<std::string> commands = HelpEntries(help.out, "Subcommands:");
    ASSERT_GE(commands.size(), 7u) << help.out;
    for (const std::string& option : HelpEntries(help.out, "Options:"))
        EXPECT_NE(manPage.find(option), std::string::npos) << "tarq " << option;

    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const auto section = sections.find(command);
        ASSERT_NE(section, sections.end()) << "no \".SS tarq " << command << "\" in docs/tarq.1";
        const TarqResult commandHelp = RunTarq({command, "--help"});
        ASSERT_EQ(commandHelp.exitStatus, 0);
        for (const std::string& positional : HelpEntries(commandHelp.out, "Positionals:"))
            EXPECT_NE(section->second.find(positional), std::string::npos) << positional;
        for (const std::string& option : HelpEntries(commandHelp.out, "Options:")) {
            // -h and --help are described once for every command, under OPTIONS.
            const std::string& text =
                option == "-h" || option == "--help" ? manPage : section->second;
            EXPECT_NE(text.find(option), std::string::npos) << option;
        }
    }
    for (const auto& [command, text] : sections) {
        EXPECT_NE(std::find(commands.begin(), commands.end(), command), commands.end())
            << "docs/tarq.1 describes tarq " << command << ", which --help does not list";
    }
    for (const std::string heading :
         {".SH EXIT STATUS", ".SH EXAMPLES", ".B 0\n", ".B 1\n", ".B 2\n"})
        EXPECT_NE(manPage.find(heading), std::string::npos) << heading;
}

// Runs `script` with bash from a file in `folder` (each test's own, since ctest runs tests in
// parallel); its standard output, and its exit status in `status`.
std::string RunBash(const fs::path& folder, const std::string& script, int& status) {
    const fs::path file = folder / "check.sh";
    WriteFile(file, script);
    FILE* pipe = popen(("bash --norc --noprofile " + file.string()).c_str(), "r");
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    status = pclose(pipe);
    fs::remove(file);
    return out;
}

class BashCompletion : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = MakeScratchDirectory("tarq_completion");
        const TarqResult completion = RunTarq({"completion", "bash"});
        ASSERT_EQ(completion.exitStatus, 0) << completion.err;
        script_ = (root_ / "tarq").string();
        WriteFile(script_, completion.out);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    std::string script_;
};

TEST_F(BashCompletion, LoadsAndRegistersItself) {
    int status = -1;
    const std::string out =
        RunBash(root_, "source '" + script_ + "' && complete -p tarq\n", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "complete -o filenames -F _tarq tarq\n");
}

TEST_F(BashCompletion, CompletesCommandsOptionsAndValues) {
    struct Case {
        std::string words; // the command line, the last word being completed
        std::string replies;
    };
    const std::vector<Case> cases = {
        {"tarq sh", "show"},
        {"tarq u", "usage unpack"},
        {"tarq help li", "list"},
        {"tarq show x --for", "--format"},
        {"tarq show x --format ''", "text json pdf png svg"},
        {"tarq usage x 1 --format j", "json"},
        {"tarq list x --", "--help --lift --steering --format"},
        {"tarq completion", ""}, // hidden, as in --help
    };
    std::string script = "source '" + script_ + "'\n";
    for (const Case& c : cases) {
        script += "COMP_WORDS=(" + c.words +
                  "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); "
                  "COMPREPLY=(); _tarq; echo \"${COMPREPLY[*]}\"\n";
    }
    int status = -1;
    const std::vector<std::string> replies = Lines(RunBash(root_, script, status));
    EXPECT_EQ(status, 0);
    ASSERT_EQ(replies.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(replies[i], cases[i].replies) << cases[i].words;
}

} // namespace
} // namespace tarq::cli::testing
