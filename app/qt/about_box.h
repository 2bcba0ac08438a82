#pragma once

// The About box: release dates, the makers' notices, the logo drawn in by its animation.

#include <string>

class QWidget;

namespace tarq {

// Shows the About box modally with `datesText` beside the release dates label.
void ShowAboutBox(QWidget* parent, const std::string& datesText);

} // namespace tarq
