#pragma once

// Helpers for tests of laid-out text: loading the font table once, and reading a finished run
// text back as runs with their characters, font, position and the end of their advance.

#include "page/run_text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarq::testing {

// Loads the bundled fonts into the process-wide font table (once per process); false when the
// fonts are missing.
bool LoadTestFonts();

struct LaidRun {
    std::string text;
    int font = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;    // baseline
    std::int32_t endX = 0; // x plus the run's advance
};

std::vector<LaidRun> ReadRuns(const RunText& text);

// The runs' characters line by line (a new line at each new baseline), with one blank
// wherever a run does not start where the previous one ended.
std::vector<std::string> ReadLines(const RunText& text);

} // namespace tarq::testing
