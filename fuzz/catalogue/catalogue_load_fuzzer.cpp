// Loads arbitrary bytes as a catalogue file, then reads every section text and every
// footnote's start tag again, as the lookup and the listings do after a load. The same bytes
// read through the buffered stream source must give the same result and messages.
#include "catalogue/catalog.h"
#include "catalogue/stream_char_source.h"
#include "catalogue/text_char_source.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

namespace {

struct Outcome {
    bool loaded = false;
    std::size_t parts = 0;
    std::size_t footnotes = 0;
    std::string texts;
    std::string messages;

    bool operator==(const Outcome&) const = default;
};

Outcome Exercise(tarq::CharSource& source) {
    using namespace tarq;
    std::ostringstream diagnostics;
    Catalog catalog(&source, &diagnostics);
    Outcome outcome;
    outcome.loaded = catalog.Load();
    outcome.parts = catalog.partsList().size();
    outcome.footnotes = catalog.footnoteTable().size();

    // Section texts are read even after a failed load: every slot must fail cleanly.
    const int slots = static_cast<int>(catalog.vindex().size());
    for (int slot = -1; slot <= slots; ++slot) {
        if (const std::string* text = catalog.GetSectionText(slot)) {
            outcome.texts += catalog.ExpandPlusSeparators(catalog.PlainText(*text));
            catalog.ReleaseSectionText(slot);
        }
    }
    catalog.PlainText(catalog.names());
    if (outcome.loaded) {
        for (const auto& [reference, entry] : catalog.footnoteTable()) {
            if (!source.Seek(entry.position))
                __builtin_trap();
            catalog.Reset();
            if (catalog.Next() != TagReader::kStartTag ||
                catalog.Match("fn") != TagReader::kMatched)
                __builtin_trap();
        }
    }
    outcome.messages = diagnostics.str();
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    tarq::TextCharSource text(bytes);
    const Outcome fromText = Exercise(text);

    std::istringstream stream(bytes);
    tarq::StreamCharSource buffered(stream);
    if (!(Exercise(buffered) == fromText))
        __builtin_trap();
    return 0;
}
