// Reads arbitrary bytes back into a catalogue source, as `tarq unpack` does. Whatever is
// accepted must build again into the very same bytes, and where the catalogue reader takes
// the same bytes, it must cut the same listing texts out of them.
#include "catalogue/catalog.h"
#include "catalogue/catalog_builder.h"
#include "catalogue/text_char_source.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// The catalogue reader's listing text of every model slot against the source's; an empty
// source text is a slot without a text.
bool SameListingTexts(const tarq::CatalogSource& source, tarq::Catalog& catalog) {
    int entry = 0;
    for (const tarq::GroupSource& group : source.groups) {
        entry += 3;
        for (const tarq::MakeSource& make : group.makes) {
            entry += 3;
            for (const tarq::ModelSource& model : make.models) {
                for (int g = 0; g < 3; ++g) {
                    const std::string* text = catalog.GetSectionText(entry + g);
                    const std::string& expected = model.listings[static_cast<std::size_t>(g)];
                    if (text == nullptr ? !expected.empty() : *text != expected)
                        return false;
                    catalog.ReleaseSectionText(entry + g);
                }
                entry += 3;
            }
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tarq::CatalogSource source;
    std::string error;
    if (!tarq::ReadCatalogFile(bytes, source, error)) {
        if (error.empty())
            __builtin_trap();
        return 0;
    }
    if (tarq::BuildCatalogFile(source) != bytes)
        __builtin_trap();

    tarq::TextCharSource input(bytes);
    std::ostringstream diagnostics;
    tarq::Catalog catalog(&input, &diagnostics);
    if (catalog.ReadIndex() && !SameListingTexts(source, catalog))
        __builtin_trap();
    return 0;
}
