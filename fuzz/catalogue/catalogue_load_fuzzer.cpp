// Loads arbitrary bytes as a catalogue file, then reads every section text and every
// footnote's start tag again, as the lookup and the listings do after a load.
#include "catalogue/catalog.h"
#include "catalogue/text_char_source.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarq;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TextCharSource source(bytes);
    std::ostringstream diagnostics;
    Catalog catalog(&source, &diagnostics);
    const bool loaded = catalog.Load();

    // Section texts are read even after a failed load: every slot must fail cleanly.
    const int slots = static_cast<int>(catalog.vindex().size());
    for (int slot = -1; slot <= slots; ++slot) {
        if (const std::string* text = catalog.GetSectionText(slot)) {
            catalog.ExpandPlusSeparators(catalog.PlainText(*text));
            catalog.ReleaseSectionText(slot);
        }
    }
    catalog.PlainText(catalog.names());
    if (!loaded)
        return 0;
    for (const auto& [reference, entry] : catalog.footnoteTable()) {
        if (!source.Seek(entry.position))
            __builtin_trap();
        catalog.Reset();
        if (catalog.Next() != TagReader::kStartTag || catalog.Match("fn") != TagReader::kMatched)
            __builtin_trap();
    }
    return 0;
}
