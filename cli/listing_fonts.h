#pragma once

// The fonts listings are composed with, loaded for the command line.

#include <string>

namespace tarq::cli {

// Loads the program's bundled fonts into the font table without asking anyone: a missing or
// substituted face is refused. False with a one-line reason.
bool LoadListingFonts(std::string& reason);

} // namespace tarq::cli
