// Loading a full-size catalogue: the binary index and then the tag reader over a parts list
// of 100,000 parts spread over every product line, and a footnote table.
#include "catalogue/catalog.h"
#include "catalogue/catalog_builder.h"
#include "catalogue/product_line.h"
#include "catalogue/stream_char_source.h"
#include "catalogue/text_char_source.h"

#include <benchmark/benchmark.h>
#include <sstream>
#include <string>

namespace tarq {
namespace {

constexpr int kParts = 100000;
constexpr int kFootnotes = 2000;

// Replaces the characters that must be entities in attribute values.
std::string Escaped(std::string_view text) {
    std::string escaped;
    for (char ch : text) {
        if (ch == '&')
            escaped += "&amp;";
        else if (ch == '"')
            escaped += "&quot;";
        else
            escaped += ch;
    }
    return escaped;
}

std::string LargeHeader() {
    std::string text = "<catalog effective=\"January 2005\" catalog=\"Ride Control\" "
                       "modified=\"2004-12-01\">\n<parts_list>\n";
    const auto lines = StandardProductLines();
    int number = 1000;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        text += "<line PD=\"" + Escaped(lines[l].genericNoun) + "\" BL=\"" +
                Escaped(lines[l].heading) + "\">\n";
        const int count =
            kParts / static_cast<int>(lines.size()) + (l < kParts % lines.size() ? 1 : 0);
        for (int p = 0; p < count; ++p, ++number) {
            const std::string mg = std::to_string(number) + (p % 7 == 0 ? "A" : "");
            text += "<part MG=\"" + mg + "\" BC=\"0" + std::to_string(39000000000LL + number) +
                    "\" cents=\"" + std::to_string(1500 + number % 9000) + "\" ccents=\"" +
                    std::to_string(2300 + number % 9000) + "\"" +
                    (p % 3 == 0 ? " fn=\"f1 f17\"" : "") + (p % 5 == 0 ? " pkg=\"pr.\"" : "") +
                    "/>\n";
        }
        text += "</line>\n";
    }
    text += "</parts_list>\n<footnotes>\n";
    for (int f = 1; f <= kFootnotes; ++f)
        text += "<fn ref=\"f" + std::to_string(f) +
                "\">Use with [[1]] inch lift &amp; heavy-duty springs only.</fn>\n";
    text += "</footnotes>\n";
    return text;
}

const std::string& LargeCatalogFile() {
    static const std::string bytes = [] {
        CatalogSource source;
        source.header = LargeHeader();
        source.groups = {{"Passenger Cars", 0, {{"Alder", {{"Coupe", {"<listing/>\n", "", ""}}}}}}};
        return BuildCatalogFile(source);
    }();
    return bytes;
}

// One timed load: the whole index and every section read from `source`.
void LoadOnce(benchmark::State& state, CharSource& source) {
    std::ostringstream diagnostics;
    Catalog catalog(&source, &diagnostics);
    if (!catalog.Load())
        state.SkipWithError(diagnostics.str().c_str());
    benchmark::DoNotOptimize(catalog.partsList().size());
}

void LoadFromMemory(benchmark::State& state) {
    const std::string& bytes = LargeCatalogFile();
    for (auto _ : state) {
        TextCharSource source(bytes);
        LoadOnce(state, source);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(LoadFromMemory)->Unit(benchmark::kMillisecond);

void LoadFromStream(benchmark::State& state) {
    const std::string& bytes = LargeCatalogFile();
    for (auto _ : state) {
        std::istringstream stream(bytes);
        StreamCharSource source(stream);
        LoadOnce(state, source);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(LoadFromStream)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarq

BENCHMARK_MAIN();
