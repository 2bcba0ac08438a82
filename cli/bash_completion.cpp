/*
 * Builds the bash completion script as one string by reading the commands and options of a live
 * CLI11 App. The head of the script finds the current word, the previous word and the command; one
 * case branch per command shown in the help follows, then a catch-all branch. A branch first tests
 * whether the previous word is an option awaiting a value, then whether the current word starts
 * with "-", and only then completes positionals.
 */
#include "cli/bash_completion.h"

#include "cli/command_names.h"

#include <vector>

namespace tarq::cli {
namespace {

std::string Joined(const std::vector<std::string>& words) {
    std::string joined;
    for (const std::string& word : words)
        joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

// The option's names as typed: "-o" and "--output".
std::vector<std::string> OptionNames(const CLI::Option& option) {
    std::vector<std::string> names;
    for (const std::string& name : option.get_snames())
        names.push_back("-" + name);
    for (const std::string& name : option.get_lnames())
        names.push_back("--" + name);
    return names;
}

// The values an IsMember check allows, read from the type name it gives the option
// ("TEXT:{text,json}"); empty for an option that takes any value.
std::vector<std::string> AllowedValues(const CLI::Option& option) {
    const std::string type = option.get_type_name();
    // For "TEXT:{text,json}" the braces are at 5 and 15, so the loop below reads the 9 characters
    // "text,json".
    const std::size_t open = type.find('{');
    const std::size_t close = type.rfind('}');
    std::vector<std::string> values;
    if (open == std::string::npos || close == std::string::npos || close < open)
        return values;
    std::string value;
    for (const char c : type.substr(open + 1, close - open - 1)) {
        if (c == ',') {
            values.push_back(value);
            value.clear();
        } else {
            value += c;
        }
    }
    // No comma follows the last value, so it is added here; "{bash}" gets its only value this way.
    values.push_back(value);
    return values;
}

// The `case` branch of one command: the values of its options that take one, then its
// option names for a word that starts with "-".
std::string CommandBranch(const CLI::App& command, const std::string& commandWords) {
    std::string valueCases;
    std::vector<std::string> names;
    for (const CLI::Option* option : command.get_options()) {
        if (!option->nonpositional())
            continue;
        const std::vector<std::string> optionNames = OptionNames(*option);
        names.insert(names.end(), optionNames.begin(), optionNames.end());
        // A flag takes no value: its name is still offered, but the word after it completes as if
        // the flag were not there.
        if (option->get_items_expected_max() == 0)
            continue;
        const std::vector<std::string> values = AllowedValues(*option);
        std::string pattern;
        for (const std::string& name : optionNames)
            pattern += (pattern.empty() ? "" : "|") + name;
        // For -o and --output this gives "-o|--output) _tarq_reply -f; return ;;". The return
        // keeps the lines after the inner case from replacing the reply.
        valueCases += "            " + pattern + ") _tarq_reply " +
                      (values.empty() ? "-f" : "-W \"" + Joined(values) + "\"") + "; return ;;\n";
    }
    // `help COMMAND` completes the commands; every other positional is a file or a value.
    bool namesCommand = false;
    for (const CLI::Option* option : command.get_options()) {
        if (option->get_positional() && option->get_name() == "COMMAND")
            namesCommand = true;
    }
    std::string branch = "    " + command.get_name() + ")\n";
    if (!valueCases.empty())
        branch += "        case $prev in\n" + valueCases + "        esac\n";
    branch +=
        "        if [[ $cur == -* ]]; then _tarq_reply -W \"" + Joined(names) + "\"; return; fi\n";
    branch += namesCommand ? "        _tarq_reply -W \"" + commandWords + "\" ;;\n"
                           : "        _tarq_reply -f ;;\n";
    return branch;
}

} // namespace

std::string BashCompletion(const CLI::App& tarq) {
    const std::string commandWords = Joined(CommandNames(tarq));
    // _tarq_reply reads cur, a local of _tarq, which bash lets called functions see. The loop
    // stops before the word being typed: in "tarq ch" COMP_CWORD is 1, no command is found and the
    // command names are offered.
    std::string script =
        "# bash completion for tarq, written by tarq itself from its command-line definition.\n"
        "# One reply per line, so that file names with blanks stay whole.\n"
        "_tarq_reply() {\n"
        "    mapfile -t COMPREPLY < <(compgen \"$@\" -- \"$cur\")\n"
        "}\n"
        "\n"
        "_tarq() {\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
        "    local command='' i\n"
        "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
        "        if [[ ${COMP_WORDS[i]} != -* ]]; then command=${COMP_WORDS[i]}; break; fi\n"
        "    done\n"
        "    if [[ -z $command ]]; then\n"
        "        _tarq_reply -W \"" +
        commandWords + " --help --version\"\n" +
        "        return\n"
        "    fi\n"
        "    case $command in\n";
    // The empty filter selects the overload that returns all subcommands; the one without
    // arguments returns those parsed on the command line.
    for (const CLI::App* command : tarq.get_subcommands({})) {
        // An empty group hides a command from the help, as "completion" does; its arguments then
        // fall to the catch-all branch.
        if (!command->get_group().empty())
            script += CommandBranch(*command, commandWords);
    }
    // Bash takes the first pattern that matches, so "*" has to come after the command branches.
    script += "    *) _tarq_reply -f ;;\n"
              "    esac\n"
              "}\n"
              "complete -o filenames -F _tarq tarq\n";
    return script;
}

} // namespace tarq::cli
