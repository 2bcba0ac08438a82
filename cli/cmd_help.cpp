// tarq help [COMMAND]: the help of tarq, or of one command, as --help prints it.
#include "cli/command.h"
#include "cli/command_names.h"

#include <iostream>
#include <memory>
#include <string>

namespace tarq::cli {
namespace {

int RunHelp(const CLI::App& tarq, const std::string& commandName) {
    // The formatter directly: App::help() would explain the selected command, help itself.
    const auto formatter = tarq.get_formatter();
    if (commandName.empty()) {
        std::cout << formatter->make_help(&tarq, tarq.get_name(), CLI::AppFormatMode::Normal);
        return kSuccess;
    }
    const CLI::App* command = FindCommand(tarq, commandName);
    if (command == nullptr) {
        std::cerr << UnknownCommandMessage(commandName, CommandNames(tarq));
        return kUsageError;
    }
    std::cout << formatter->make_help(command, tarq.get_name() + " " + command->get_name(),
                                      CLI::AppFormatMode::Normal);
    return kSuccess;
}

Command Install(CLI::App& tarq) {
    auto commandName = std::make_shared<std::string>();
    CLI::App* help = tarq.add_subcommand("help", "Print the help of tarq or of one command.");
    help->add_option("COMMAND", *commandName, "the command to explain");
    return {help, [&tarq, commandName] { return RunHelp(tarq, *commandName); }};
}

const CommandRegistration registration{90, &Install};

} // namespace
} // namespace tarq::cli
