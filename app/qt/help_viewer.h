#pragma once

// The user guide, shipped as HTML in the data folder, shown in a window of its own.

#include <string>

class QWidget;

namespace tarq {

// Opens the guide at `topic` (a page name of the guide; empty for its contents). The guide
// opens in a window that belongs to `parent`'s window, so it can be read while that window
// is a modal dialog; each window has at most one guide window, which is raised and turned to
// the new page when asked again. A missing guide is reported in a message box.
void ShowHelp(QWidget* parent, const std::string& topic = {});

// Makes F1 in `window` open the guide at `topic`.
void InstallHelpKey(QWidget& window, const std::string& topic);

} // namespace tarq
