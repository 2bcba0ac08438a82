#pragma once

// A catalogue read from fuzzed bytes, for the targets that take their input as a catalogue file.

#include "catalogue/catalog.h"
#include "catalogue/text_char_source.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace tarq::fuzz {

struct FuzzedCatalogue {
    FuzzedCatalogue(const std::uint8_t* data, std::size_t size)
        : bytes(reinterpret_cast<const char*>(data), size), source(bytes),
          catalog(&source, &diagnostics) {}
    FuzzedCatalogue(const FuzzedCatalogue&) = delete;
    FuzzedCatalogue& operator=(const FuzzedCatalogue&) = delete;

    // The source reads the bytes in place, so they are declared first and outlive it.
    const std::string bytes;
    TextCharSource source;
    std::ostringstream diagnostics;
    Catalog catalog;
};

} // namespace tarq::fuzz
