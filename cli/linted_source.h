#pragma once

// A catalogue source directory read and linted the way `tarq pack` and `tarq check` report it,
// so that an author sees the same findings from either.

#include "catalogue/catalog_builder.h"

#include <ostream>
#include <string>
#include <string_view>

namespace tarq::cli {

// Reads the source directory `directory` into `source` and lints it. Writes each reader
// warning, the read error and each lint finding to `err` as one line, after "tarq COMMAND:
// DIRECTORY: ". False when the directory could not be read or the lint found an error.
bool ReadLintedSource(const std::string& directory, std::string_view command, CatalogSource& source,
                      std::ostream& err);

} // namespace tarq::cli
