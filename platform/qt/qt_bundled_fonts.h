#pragma once

// Makes the faces shipped in the program's data folder (the dingbat face) known to Qt, so
// device fonts can be made from them by name.

#include <string>

namespace tarq {

// Adds every bundled font file to Qt's font database, once per application object; later
// calls do nothing. Needs a QGuiApplication. Returns the number of files Qt accepted.
int RegisterBundledFonts();

// Registers the bundled fonts and checks that Qt knows every family they bring: Qt makes a
// font of an unknown family from another face without a word, and drawing with it would show
// the wrong glyphs. False with a one-line reason when there are no bundled font files, Qt
// refuses one, or a family of one cannot be found afterwards.
bool BundledFontsReady(std::string& reason);

} // namespace tarq
