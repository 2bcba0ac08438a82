#pragma once

// A catalogue file opened from a path (or held in memory) and loaded, as the tarq commands use
// it: the file stream or bytes, its byte source, the catalogue and the diagnostics it writes,
// kept together for as long as the command runs.

#include "catalogue/catalog.h"
#include "catalogue/catalog_readers.h"
#include "catalogue/char_source.h"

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

    // Opens `path` with OpenInputFile. False with its one-line reason in `error`.
    bool Open(const std::string& path, std::string& error);
    // Reads the catalogue from `bytes`, a whole catalogue file built in memory.
    void OpenBytes(std::string bytes);

    // Loads the opened catalogue. False when it does not load; diagnostics() says why.
    bool Load();

    // Only after a successful Open.
    Catalog& catalog() { return *catalog_; }
    const Catalog& catalog() const { return *catalog_; }

    // Opens another byte source over the same bytes, for a reader on a thread of its own: the
    // file opened again, or the bytes in memory shared. Only after a successful Open or
    // OpenBytes; the catalogue file must outlive the sources.
    CatalogSourceOpener SourceOpener() const;
    // Everything the catalogue wrote to its diagnostic stream so far.
    std::string diagnostics() const { return diagnostics_.str(); }
    // Empties the collected diagnostics, so that a later phase reports only its own.
    void ClearDiagnostics() { diagnostics_.str(""); }

private:
    std::string path_;
    std::ifstream stream_;
    std::string bytes_;
    std::unique_ptr<CharSource> source_;
    std::ostringstream diagnostics_;
    std::unique_ptr<Catalog> catalog_;
};

// Opens `path` in binary mode for reading, as every tarq command opens its input file. False
// with "PATH is not a regular file" in `error` for a directory, pipe or device, and with
// "cannot open PATH: REASON" when it cannot be opened.
bool OpenInputFile(std::ifstream& stream, const std::string& path, std::string& error);

// Opens the catalogue at `path` for the tarq command `command`. On failure writes "tarq
// COMMAND: " and the reason of OpenInputFile to `err` and returns false.
bool OpenCatalog(CatalogFile& file, const std::string& path, std::string_view command,
                 std::ostream& err);

// Opens and loads the catalogue at `path` for the tarq command `command`. On failure writes
// to `err` either the message of OpenCatalog or "Problem with the input file format:"
// followed by the catalogue's diagnostics, and returns false.
bool OpenAndLoadCatalog(CatalogFile& file, const std::string& path, std::string_view command,
                        std::ostream& err);

} // namespace tarq::cli
