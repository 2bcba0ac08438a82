#pragma once

// The core's Windows-1252 texts as Qt strings and back, at the edge between the core and Qt.

#include <QString>
#include <string>
#include <string_view>

namespace tarq {

QString Windows1252ToQString(std::string_view text);

// Each character the code page cannot hold becomes "?", as the system's own conversion to a
// code page does, so the rest of the text survives.
std::string QStringToWindows1252(const QString& text);

} // namespace tarq
