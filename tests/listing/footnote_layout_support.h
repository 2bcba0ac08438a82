#pragma once

// Helpers for tests of laid-out text: loading the font table once, and reading a finished run
// text back as runs with their characters, font, position and the end of their advance.

#include "page/laid_run.h"
#include "page/run_text.h"

#include <string>
#include <vector>

namespace tarq::testing {

// Loads the bundled fonts into the process-wide font table (once per process); false when the
// fonts are missing.
bool LoadTestFonts();

// The listing tests' short names for the page's readers of laid-out text (page/laid_run.h).
using tarq::LaidRun;

inline std::vector<LaidRun> ReadRuns(const RunText& text) {
    return ReadLaidRuns(text);
}

inline std::vector<std::string> ReadLines(const RunText& text) {
    return ReadRunLines(text);
}

} // namespace tarq::testing
