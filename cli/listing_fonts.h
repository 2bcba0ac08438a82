#pragma once

// The fonts listings are composed with, loaded for the command line.

#include <string>

namespace tarq::cli {

// Loads the program's bundled fonts into the font table without asking anyone. A face that is
// missing, outdated or would only be stood in for by another face is refused: output laid out
// with the wrong metrics would look right and be wrong. False with a one-line reason that
// names the face and the data folder the bundled fonts were looked for in.
bool LoadListingFonts(std::string& reason);

} // namespace tarq::cli
