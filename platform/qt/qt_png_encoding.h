#pragma once

// How page images are written as PNG. A page is mostly white with thin grey text, so the
// general-purpose writer spends far longer on its per-row filter search and pixel conversion
// than drawing the page took. This encoder writes the PNG directly: 8-bit greyscale when every
// pixel is grey (found while the rows are written, not by a pass of its own), 8-bit RGB
// otherwise (RGBA when the image has an alpha channel), each row filtered by its difference
// from the row above (a blank row under a blank row becomes zeros), and deflated by a writer
// that turns those runs of zeros into a few codes each. The pixels decode exactly as drawn,
// and the resolution is kept in a pHYs chunk.

#include <QIODevice>
#include <QImage>

namespace tarq {

// Writes `image` as PNG to `device` (open for writing, or openable); false on failure.
bool WritePagePng(const QImage& image, QIODevice& device);

} // namespace tarq
