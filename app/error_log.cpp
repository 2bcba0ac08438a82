/*
 * Joins a message and the collected log into one warning box, then resets the log.
 */
#include "app/error_log.h"

#include <string>

namespace tarq {

void ShowErrorLog(UiServices& ui, std::ostringstream& log, std::string_view message) {
    ui.ShowMessage(std::string(message) + log.str(), MessageButtons::kOk, MessageIcon::kWarning);
    log.str("");
    log.clear();
}

} // namespace tarq
