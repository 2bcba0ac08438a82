// tarq: the command-line companion of Halvern TARQ. Each subcommand lives in its own
// cmd_*.cpp and registers itself; this file only parses and dispatches.
#include "cli/command.h"
#include "cli/command_names.h"
#include "cli/guarded_run.h"
#include "cli/safe_output.h"

#include <algorithm>
#include <iostream>
#include <vector>

namespace tarq::cli {
namespace {

// A function-local static is built on first use, so a CommandRegistration constructed during
// static initialisation of another source file finds the list ready, whatever order the files
// initialise in.
std::vector<RegisteredCommand>& Registry() {
    static std::vector<RegisteredCommand> registry;
    return registry;
}

} // namespace

CommandRegistration::CommandRegistration(int order, CommandInstaller install) {
    Registry().push_back({order, install});
}

// Sorts a copy, so the registry itself keeps its registration order. std::sort does not preserve
// the order of equal elements, so two commands with the same order value may come out either way
// round.
std::vector<RegisteredCommand> RegisteredCommands() {
    std::vector<RegisteredCommand> commands = Registry();
    std::sort(
        commands.begin(), commands.end(),
        [](const RegisteredCommand& a, const RegisteredCommand& b) { return a.order < b.order; });
    return commands;
}

} // namespace tarq::cli

int main(int argc, char** argv) {
    using namespace tarq::cli;

    CLI::App tarq{"Halvern TARQ catalogue tool: check, list, find, show, usage, export, pack "
                  "and unpack catalogue files.",
                  "tarq"};
    tarq.set_version_flag("--version", "tarq " TARQ_VERSION);
    tarq.require_subcommand(1);

    std::vector<Command> commands;
    for (const RegisteredCommand& registered : RegisteredCommands())
        commands.push_back(registered.install(tarq));

    // Looked up before the parse, so that an unknown command gets this message with the known
    // names rather than the parser's own error. An empty word is left to the parser.
    const std::string_view word = CommandWord(argc, argv);
    if (!word.empty() && FindCommand(tarq, word) == nullptr) {
        std::cerr << UnknownCommandMessage(word, CommandNames(tarq));
        return kUsageError;
    }

    try {
        tarq.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return tarq.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return tarq.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return tarq.exit(version);
    } catch (const CLI::ParseError& error) {
        // Prints the parser's message; its return value is dropped so that a parse error ends with
        // kUsageError.
        tarq.exit(error);
        return kUsageError;
    }

    // require_subcommand(1) admits exactly one subcommand, so the first parsed one found is the
    // only one to run.
    for (const Command& command : commands) {
        if (!command.app->parsed())
            continue;
        const int status = RunGuarded(command, std::cerr);
        // A command that failed has said why already; one whose output was lost has not.
        std::string error;
        if (status == kSuccess && !FlushStandardOutput(error)) {
            std::cerr << "tarq " << command.app->get_name() << ": " << error << '\n';
            return kRejectedInput;
        }
        return status;
    }
    return kUsageError;
}
