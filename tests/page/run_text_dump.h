#pragma once

// Readable forms of run texts for layout tests: one line per run with its font, position,
// characters and offsets, so that a failing layout shows where each run landed.

#include "page/run_text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarq::testing {

// Each run as `font F (x, y) "text" [o1 o2 ...]`: the offsets are the design-unit offsets of
// the further characters. Positions are page units; a run without a y word repeats the
// previous baseline.
std::vector<std::string> DumpRuns(const RunText& text);

// Every run as its font and characters, "|" between runs: "4:AB|5:K".
std::string RunCharacters(const RunText& text);

// One run with its font, position (page units) and characters.
struct PlacedRun {
    int font = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::string characters;
};
std::vector<PlacedRun> PlacedRuns(const RunText& text);

// The characters of every run, concatenated: what the text reads as.
std::string PlainCharacters(const RunText& text);

} // namespace tarq::testing
