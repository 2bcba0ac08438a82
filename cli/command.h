#pragma once

#include <CLI/CLI.hpp>
#include <functional>

namespace tarq::cli {

// Exit status of every tarq command.
enum ExitStatus : int { kSuccess = 0, kRejectedInput = 1, kUsageError = 2 };

// One subcommand of tarq: its CLI11 node and what to run once its options are parsed.
struct Command {
    CLI::App* app = nullptr;
    std::function<int()> run;
};

// Adds one subcommand to the tarq application. Each cmd_*.cpp registers one installer with
// a CommandRegistration at namespace scope; `order` fixes where it appears in --help.
using CommandInstaller = Command (*)(CLI::App& tarq);

struct CommandRegistration {
    CommandRegistration(int order, CommandInstaller install);
};

struct RegisteredCommand {
    int order;
    CommandInstaller install;
};

// The registered installers, in --help order.
std::vector<RegisteredCommand> RegisteredCommands();

} // namespace tarq::cli
