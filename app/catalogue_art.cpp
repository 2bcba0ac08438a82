#include "app/catalogue_art.h"

#include "page/art_reader.h"

#include <sstream>
#include <string>

namespace tarq {
namespace {

constexpr std::size_t kReadPiece = 64 * 1024;

} // namespace

bool ReadCatalogueArt(Catalog& catalog, std::ostream& diagnostics, ArtDrawing& art) {
    CharSource& source = *catalog.catalogInput();
    if (!source.Seek(catalog.artOffset())) {
        diagnostics << "art offset " << catalog.artOffset() << " outside the file";
        return false;
    }
    // The art section runs to the end of the file.
    std::string bytes;
    while (source.Read(bytes, kReadPiece)) {
    }
    source.ClearFailure();
    std::istringstream in(bytes);
    return ReadArt(in, diagnostics, art);
}

} // namespace tarq
