/*
 * Turns whatever a command throws into one line on the error stream and a fixed status; a command
 * that returns normally keeps its own status.
 */
#include "cli/guarded_run.h"

#include <exception>

namespace tarq::cli {

int RunGuarded(const Command& command, std::ostream& err) {
    const std::string prefix = "tarq " + command.app->get_name() + ": ";
    try {
        return command.run();
    } catch (const std::exception& error) {
        err << prefix << error.what() << '\n';
    } catch (...) {
        err << prefix << "unexpected error\n";
    }
    return kRejectedInput;
}

} // namespace tarq::cli
