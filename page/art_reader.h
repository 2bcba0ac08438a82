#pragma once

// Reads vector art written in the small Encapsulated PostScript dialect of the drawing tool
// "Vexeldraw" v1.0 into an ArtDrawing.
//
// The text is read as white-space separated words. A header ("%!PS-Adobe-3.0 EPSF-3.0
// %%Creator: Vexeldraw v1.0" and a line feed, then "%VexeldrawStats:" with the number of
// command bytes, of operands and of highlights) is followed by comment lines, one of which is
// "%%HiResBoundingBox: llx lly urx ury" in points (y up), then any lines up to "%%EndProlog".
// The body is a sequence of commands, each up to six numbers and a one-letter operator; it
// ends at the first word longer than one character, at the end of the input, or at an
// operator that does not take the number of operands before it.
//
// Line ends must be single line feeds: the text is read in binary, as it is stored.

#include <istream>
#include <ostream>

namespace tarq {

class ArtDrawing;

// Fills `art` from `in`. On failure writes one message to `diagnostics` (no line end) and
// returns false. A failure before the bounding box has been read leaves `art` as it was; a
// failure in the body leaves the bounding box's extent and centre but no commands, so the
// drawing shows as a placeholder box of the art's size.
bool ReadArt(std::istream& in, std::ostream& diagnostics, ArtDrawing& art);

// How many numbers the operator `letter` takes in the art text; -1 for a character that is no
// operator. A read drawing keeps each command's numbers as its operands, except the cap and
// join commands ('J', 'j'), which keep theirs as a code byte after the letter.
int ArtOperandCount(char letter);

} // namespace tarq
