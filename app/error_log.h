#pragma once

// The report of a data fault: a message and everything the catalogue, lookup and listing code
// wrote to the diagnostic stream since the last report.

#include "platform/ui_services.h"

#include <sstream>
#include <string_view>

namespace tarq {

// Shows `message` followed by the collected diagnostics in a box with the warning icon, then
// empties and rewinds `log`, so the next report shows only new lines.
void ShowErrorLog(UiServices& ui, std::ostringstream& log, std::string_view message);

} // namespace tarq
