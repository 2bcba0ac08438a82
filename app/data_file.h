#pragma once

// The one catalogue file of the run: its path, the binary stream kept open over it, the byte
// source and the catalogue that read from that stream, and the diagnostic stream they write to.
// Created before start-up and kept until the program ends.

#include "catalogue/catalog.h"
#include "catalogue/stream_char_source.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace tarq {

inline constexpr const char* kDefaultDataFilePath = "HTARQ.x87";

struct DataFile {
    // A bare file name is looked up in the current directory.
    std::string path = kDefaultDataFilePath;
    std::ifstream stream;
    std::ostringstream diagnostics;
    std::unique_ptr<StreamCharSource> source; // over `stream`, once it is open
    std::unique_ptr<Catalog> catalog;         // over `source`, once it is open
};

} // namespace tarq
