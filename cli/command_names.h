#pragma once

// What tarq says about a word that names no command: the nearest command's name, so that a
// misspelt command gets "did you mean ...?" as git and other tools do.

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarq::cli {

// The names of the subcommands of `app` that --help shows, in its order.
std::vector<std::string> CommandNames(const CLI::App& app);

// The subcommand of `app` named `name`, hidden ones included; null when there is none.
const CLI::App* FindCommand(const CLI::App& app, std::string_view name);

// The name in `names` closest to `word` by edit distance, when it is close enough to be the
// word misspelt (at most two edits, and fewer edits than half the word's length) or `word`
// begins it; none otherwise.
std::optional<std::string> NearestName(std::string_view word,
                                       const std::vector<std::string>& names);

// "tarq: WORD is not a tarq command; did you mean NAME?" or, with nothing near, "tarq: WORD is
// not a tarq command; the commands are: A, B, ...", then "Run tarq --help for more
// information.", each line ended.
std::string UnknownCommandMessage(std::string_view word, const std::vector<std::string>& names);

// The first word of the command line that is no option: the command's name, since tarq's own
// options (--help, --version) take no value. Empty when there is none.
std::string_view CommandWord(int argc, const char* const* argv);

} // namespace tarq::cli
