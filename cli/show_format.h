#pragma once

// The output of `tarq show`: a composed listing as one JSON object or as readable text.
//
// JSON: {"title": [line texts], "product_group": g,
//        "layout": {"rect": [l, t, r, b], "centre_x", "front_top", "template_y", "rear_top",
//                   "end_y", "left_extent", "right_extent"},
//        "front": [ROW...], "rear": [ROW...],
//        "notes": [{"sort_key", "code", "text"}...]}   (sorted by sort key, the legend last)
// ROW  = {"key", "kind", "label": text or null, "pair_copy", "left": CELL or null,
//         "right": CELL or null}
// CELL = {"part", "generic", "superseded_by": part number or null, "footnotes": [codes as
//         shown], "pair_priced", "picked", "drawn"}
// Keys appear in the order above. Page geometry is in page units. Footnote codes, in the cells
// and at the head of a note alike, are the codes as printed ("Q3" for the code "0Q3"); the
// legend's code is "". Texts are UTF-8: title lines and labels as laid out, a note's text as
// written in the catalogue (entities replaced, inline tokens kept), the legend's as laid out.
//
// Text: the same content for reading, one line per title line, row and note. Title lines,
// labels and notes read as they print: the dingbat font's inch signs, fractions and symbols,
// and the inline codes of a note's catalogue text, become their readable forms
// (ReadableRunLines of the laid-out text). A row reads "KEY | LABEL | LEFT | RIGHT", KEY its
// sort key as in JSON.

#include "listing/listing_composer.h"
#include "page/laid_run.h"
#include "page/run_text.h"

#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

namespace tarq::cli {

// The characters of a laid-out text, one string per baseline, with one blank wherever a gap
// separates a run from the previous one. Windows-1252, as laid out.
std::vector<std::string> RunTextLines(const RunText& text);

// The runs as a reader sees them, one UTF-8 string per baseline, blanks as in RunTextLines.
// Runs in the dingbat font read as what their glyphs show: the inch signs "0" and "9" as '"';
// the eighths "1" to "4" (bold "5" to "8") as the one-character fractions one eighth to seven
// eighths; numerator digits "A" to "J" (bold "N" to "W") as the digits 0 to 9 and the
// denominators "K" / "X" and "L" / "Y" as "/16" and "/32", so a sixteenth reads "5/16", with a
// blank before it when it follows a whole number ("1 5/16", never "15/16"); every other
// character, the footnote symbols among them, as itself. Other runs as their characters.
std::vector<std::string> ReadableRunLines(std::span<const LaidRun> runs);

// ReadableRunLines of a laid-out text, the lines joined with one blank.
std::string ReadableString(const RunText& text);

nlohmann::ordered_json ListingJson(const ListingComposer& listing);

// One line per title line, row and note.
std::string ListingText(const ListingComposer& listing);

} // namespace tarq::cli
