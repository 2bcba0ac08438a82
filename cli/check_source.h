#pragma once

// What `tarq check` checks: a catalogue file, or a catalogue source directory packed in memory
// as `tarq pack` would write it.

#include "cli/catalog_file.h"

#include <ostream>
#include <string>

namespace tarq::cli {

enum class CheckInput {
    kRefused,            // nothing to check; the reason is on the error stream
    kLoaded,             // loaded: the listing check decides the exit status
    kLoadedWithWarnings, // a catalogue file with warnings: the exit status is 1 whatever the
                         // listing check finds
};

// Loads what `tarq check PATH` checks into `file`.
//
// A directory is read as a source directory and linted, every finding on `err` as `tarq pack`
// writes it ("tarq check: PATH: FILE:LINE: ..."); a lint error refuses it, warnings do not,
// and what packs is loaded from memory.
//
// A file is opened and loaded as every command loads a catalogue file, its faults written
// without a prefix; the warnings of CatalogWarnings then go to `err`, one "warning: ..." line
// each.
CheckInput LoadCheckInput(CatalogFile& file, const std::string& path, std::ostream& err);

} // namespace tarq::cli
