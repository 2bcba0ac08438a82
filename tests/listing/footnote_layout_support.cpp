#include "tests/listing/footnote_layout_support.h"

#include "page/fonts.h"
#include "platform/freetype/freetype_font_source.h"
#include "platform/testing/scripted_ui.h"

namespace tarq::testing {

bool LoadTestFonts() {
    static const bool loaded = [] {
        auto source = FreetypeFontSource::CreateWithBundledFonts();
        if (source == nullptr)
            return false;
        ScriptedUi ui;
        return LoadFonts(*source, ui);
    }();
    return loaded;
}

std::vector<LaidRun> ReadRuns(const RunText& text) {
    std::vector<LaidRun> runs;
    const std::uint32_t* word = text.Words();
    std::int32_t y = 0;
    while (word != nullptr) {
        const std::uint32_t header = *word++;
        LaidRun run;
        run.font = RunFont(header);
        run.text.push_back(static_cast<char>(RunFirstChar(header)));
        run.x = (header & kRunHasX) ? static_cast<std::int32_t>(*word++) : 0;
        if (header & kRunHasY)
            y = static_cast<std::int32_t>(*word++);
        run.y = y;
        std::uint32_t lastOffset = 0;
        std::uint8_t last = RunFirstChar(header);
        for (int i = 0; i < RunFurtherCount(header); ++i, ++word) {
            last = CharCode(*word);
            lastOffset = CharOffset(*word);
            run.text.push_back(static_cast<char>(last));
        }
        const FontEntry& entry = GetFontEntry(run.font);
        const auto advance =
            static_cast<std::int32_t>(lastOffset) + entry.metrics->advanceWidths[last];
        run.endX = run.x + advance * entry.horizontalSize;
        runs.push_back(run);
        if (header & kRunLast)
            break;
    }
    return runs;
}

std::vector<std::string> ReadLines(const RunText& text) {
    std::vector<std::string> lines;
    const std::vector<LaidRun> runs = ReadRuns(text);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (i == 0 || runs[i].y != runs[i - 1].y) {
            lines.push_back(runs[i].text);
            continue;
        }
        if (runs[i].x != runs[i - 1].endX)
            lines.back() += ' ';
        lines.back() += runs[i].text;
    }
    return lines;
}

} // namespace tarq::testing
