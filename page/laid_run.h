#pragma once

// A finished run text read back as what it shows: each run's characters, font, position and
// where its advance ends, and the runs joined into lines. For output and checks that want the
// laid-out words rather than the drawing words.

#include "page/run_text.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarq {

struct LaidRun {
    std::string text; // Windows-1252, as laid out
    int font = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;    // baseline
    std::int32_t endX = 0; // x plus the run's advance
    bool dingbat = false;  // set in the program's dingbat face, whose letters are symbols
};

// The runs of `text` in order; control words are skipped. A run in a font whose metrics are
// not loaded ends where its last character starts. Needs the font table loaded.
std::vector<LaidRun> ReadLaidRuns(const RunText& text);

// Whether `run` is on the baseline of `previous`.
bool OnSameLine(const LaidRun& previous, const LaidRun& run);

// Whether a gap separates `run` from `previous` on their line: `run` starts to the right of
// where `previous` ended. A run kerned against the one before it starts slightly left of that
// end and reads as joined to it.
bool HasGapBefore(const LaidRun& previous, const LaidRun& run);

// The runs' characters line by line (a new line at each new baseline), with one blank
// wherever a gap separates a run from the previous one.
std::vector<std::string> JoinRunLines(std::span<const LaidRun> runs);

// The lines of `text`: JoinRunLines over ReadLaidRuns.
std::vector<std::string> ReadRunLines(const RunText& text);

} // namespace tarq
