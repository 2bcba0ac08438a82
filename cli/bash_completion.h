#pragma once

// The bash completion of tarq, written from the CLI11 definition of the program itself, so
// that a new command or option completes without anyone editing a script.

#include <CLI/CLI.hpp>
#include <string>

namespace tarq::cli {

// A bash script defining the function _tarq and registering it with `complete` for tarq. It
// completes the commands --help shows (and `help`'s COMMAND), each command's options, the
// values of an option that takes one of a fixed set (--format), and file names elsewhere.
std::string BashCompletion(const CLI::App& tarq);

} // namespace tarq::cli
