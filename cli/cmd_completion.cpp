// tarq completion bash: prints the bash completion script. Hidden from --help: it is run when
// tarq is installed, and the script lands where bash-completion looks for it.
#include "cli/bash_completion.h"
#include "cli/command.h"
#include "cli/text_output.h"

#include <memory>
#include <string>

namespace tarq::cli {
namespace {

Command Install(CLI::App& tarq) {
    auto shell = std::make_shared<std::string>();
    CLI::App* completion = tarq.add_subcommand("completion", "Print the completion script.");
    completion->group(""); // hidden
    completion->add_option("SHELL", *shell, "the shell: bash")
        ->required()
        ->check(CLI::IsMember({"bash"}));
    // The run keeps `shell`, which the option writes into, alive.
    return {completion, [&tarq, shell] {
                return WriteTextOutput("completion", "", BashCompletion(tarq)) ? kSuccess
                                                                               : kRejectedInput;
            }};
}

const CommandRegistration registration{100, &Install};

} // namespace
} // namespace tarq::cli
