#pragma once

// Makes the faces shipped in the program's data folder (the dingbat face) known to Qt, so
// device fonts can be made from them by name.

namespace tarq {

// Adds every bundled font file to Qt's font database, once per application object; later
// calls do nothing. Needs a QGuiApplication. Returns the number of files Qt accepted.
int RegisterBundledFonts();

} // namespace tarq
