#pragma once

// Runs a parsed tarq command so that nothing it throws ends the process in an abort.

#include "cli/command.h"

#include <ostream>

namespace tarq::cli {

// Runs `command` and returns its exit status. An exception that escapes it becomes one line on
// `err`, "tarq NAME: WHAT" (WHAT "unexpected error" for one that is no std::exception), and
// exit status 1.
int RunGuarded(const Command& command, std::ostream& err);

} // namespace tarq::cli
