#pragma once

// Reading the art section of the catalogue file. The art is read through the catalogue's own
// byte source, which keeps its position and buffer right, so the listing texts read after it
// come out whole.

#include "catalogue/catalog.h"
#include "page/art_drawing.h"

#include <ostream>

namespace tarq {

// Reads the drawing stored at the catalogue's artOffset (which must not be 0) into `art`.
// False when the offset lies outside the file or the art does not read, with the reader's
// reason in `diagnostics`.
bool ReadCatalogueArt(Catalog& catalog, std::ostream& diagnostics, ArtDrawing& art);

} // namespace tarq
