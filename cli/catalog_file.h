#pragma once

// A catalogue file opened from a path and loaded, as the tarq commands use it: the file
// stream, its byte source, the catalogue and the diagnostics it writes, kept together for as
// long as the command runs.

#include "catalogue/catalog.h"
#include "catalogue/stream_char_source.h"

#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace tarq::cli {

class CatalogFile {
public:
    CatalogFile() = default;
    CatalogFile(const CatalogFile&) = delete;
    CatalogFile& operator=(const CatalogFile&) = delete;

    // Opens `path` in binary mode. False with a one-line reason in `error` when it cannot be
    // opened or is not a regular file.
    bool Open(const std::string& path, std::string& error);

    // Loads the opened catalogue. False when it does not load; diagnostics() says why.
    bool Load();

    // Only after a successful Open.
    Catalog& catalog() { return *catalog_; }
    const Catalog& catalog() const { return *catalog_; }

    // Everything the catalogue wrote to its diagnostic stream so far.
    std::string diagnostics() const { return diagnostics_.str(); }
    // Empties the collected diagnostics, so that a later phase reports only its own.
    void ClearDiagnostics() { diagnostics_.str(""); }

private:
    std::ifstream stream_;
    std::unique_ptr<StreamCharSource> source_;
    std::ostringstream diagnostics_;
    std::unique_ptr<Catalog> catalog_;
};

// Opens and loads the catalogue at `path` for the tarq command `command`. On failure writes
// to `err` either "tarq COMMAND: cannot open PATH: REASON" or "Problem with the input file
// format:" followed by the catalogue's diagnostics, and returns false.
bool OpenAndLoadCatalog(CatalogFile& file, const std::string& path, std::string_view command,
                        std::ostream& err);

} // namespace tarq::cli
