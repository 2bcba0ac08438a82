#pragma once

// The user guide, shipped as HTML in the data folder, shown in a window of its own.

#include <string>

class QWidget;

namespace tarq {

// Opens the guide at `topic` (a page name of the guide; empty for its contents).
void ShowHelp(QWidget* parent, const std::string& topic = {});

// Makes F1 in `window` open the guide at `topic`.
void InstallHelpKey(QWidget& window, const std::string& topic);

} // namespace tarq
