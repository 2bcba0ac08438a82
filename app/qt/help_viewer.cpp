#include "app/qt/help_viewer.h"

namespace tarq {

void ShowHelp(QWidget*, const std::string&) {}

void InstallHelpKey(QWidget&, const std::string&) {}

} // namespace tarq
