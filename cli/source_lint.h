#pragma once

// The lint of a catalogue source directory: what the program will read in it, checked with
// the catalogue's own readers, each finding naming the source file and line. `tarq pack`
// runs it before writing; errors stop the pack, warnings do not.
//
// Errors: what the program refuses (the catalogue does not load; a listing text the tag
// reader cannot read inside a listing element; a listing text of 2^28 bytes or more, which
// the lookup cannot index). Warnings: what the program accepts but most likely does not do
// what the author meant (an unknown tag or attribute name, a price written in dollars, a side
// read as both cells, listings oldest first, a part the usage search never finds, ...).

#include "catalogue/catalog_builder.h"
#include "cli/source_dir.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tarq::cli {

struct LintFinding {
    bool isError = false;
    std::string file; // as named in the source directory
    std::size_t line = 0;
    std::string message;
};

// "FILE:LINE: message", with "warning: " before the message of a warning.
std::string FindingText(const LintFinding& finding);

bool HasLintError(const std::vector<LintFinding>& findings);

// Lints `source`, read from a source directory with `origins`. Findings come file by file:
// the header files, vehicles.txt, then the listing files in tree order. When the catalogue
// does not load, its load error is the only finding about the header files.
std::vector<LintFinding> LintCatalogSource(const CatalogSource& source,
                                           const SourceOrigins& origins);

} // namespace tarq::cli
