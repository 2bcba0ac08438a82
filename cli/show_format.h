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

#include "listing/listing_composer.h"
#include "page/run_text.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tarq::cli {

// The characters of a laid-out text, one string per baseline, with one blank wherever a run
// does not start where the previous one ended. Windows-1252, as laid out.
std::vector<std::string> RunTextLines(const RunText& text);

// The same in one string: the lines joined with one blank.
std::string RunTextString(const RunText& text);

nlohmann::ordered_json ListingJson(const ListingComposer& listing);

// One line per title line, row and note.
std::string ListingText(const ListingComposer& listing);

} // namespace tarq::cli
