/*
 * Decodes the packed words of a run text into runs with characters, position and end, then joins
 * runs into lines of plain text. The reader resolves the optional position words, so the joining
 * step needs only neighbouring runs: a different y starts a line, and a gap in x becomes one
 * space.
 */
#include "page/laid_run.h"

#include "page/fonts.h"
#include "page/page_geometry.h"

namespace tarq {
namespace {

// The faces of the dingbat font in GetFaceMetrics' loading order: regular and italic.
constexpr int kDingbatFace = 2;
constexpr int kDingbatItalicFace = 5;

bool IsDingbatFace(const FontMetrics* metrics) {
    // Faces are told apart by the address of their metrics, so an entry must point at the very
    // object GetFaceMetrics returns.
    return metrics != nullptr && (metrics == &GetFaceMetrics(kDingbatFace) ||
                                  metrics == &GetFaceMetrics(kDingbatItalicFace));
}

} // namespace

std::vector<LaidRun> ReadLaidRuns(const RunText& text) {
    std::vector<LaidRun> runs;
    const std::uint32_t* word = text.Words();
    std::int32_t y = 0;
    while (word != nullptr) {
        const std::uint32_t header = *word++;
        if (IsControlWord(header)) {
            if (header & kControlEnd)
                break;
            continue;
        }
        LaidRun run;
        run.font = RunFont(header);
        std::uint8_t last = RunFirstChar(header);
        run.text.push_back(static_cast<char>(last));
        // The optional x word comes before the optional y word, and the character words follow. A
        // missing x means 0, while a missing y keeps that of the run before.
        run.x = (header & kRunHasX) ? static_cast<std::int32_t>(*word++) : 0;
        if (header & kRunHasY)
            y = static_cast<std::int32_t>(*word++);
        run.y = y;
        std::uint32_t lastOffset = 0;
        for (int i = 0; i < RunFurtherCount(header); ++i, ++word) {
            last = CharCode(*word);
            lastOffset = CharOffset(*word);
            run.text.push_back(static_cast<char>(last));
        }
        const FontEntry& font = GetFontEntry(run.font);
        // Offsets and widths are in design units: x 100, last offset 1500, width 500 and size 10
        // end at 100 + 2000 × 10 = 20100. A single character has offset 0.
        const std::int32_t width = font.metrics != nullptr ? font.metrics->advanceWidths[last] : 0;
        // A run on a very long line can end beyond the page-unit range; it ends at its edge.
        run.endX = ClampToPageUnits(std::int64_t{run.x} +
                                    (std::int64_t{lastOffset} + width) * font.horizontalSize);
        run.dingbat = IsDingbatFace(font.metrics);
        runs.push_back(std::move(run));
        if (header & kRunLast)
            break;
    }
    return runs;
}

bool OnSameLine(const LaidRun& previous, const LaidRun& run) {
    return run.y == previous.y;
}

bool HasGapBefore(const LaidRun& previous, const LaidRun& run) {
    // Runs that touch or overlap are joined without a space.
    return run.x > previous.endX;
}

std::vector<std::string> JoinRunLines(std::span<const LaidRun> runs) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (i == 0 || !OnSameLine(runs[i - 1], runs[i])) {
            lines.push_back(runs[i].text);
            continue;
        }
        if (HasGapBefore(runs[i - 1], runs[i]))
            lines.back() += ' ';
        lines.back() += runs[i].text;
    }
    return lines;
}

std::vector<std::string> ReadRunLines(const RunText& text) {
    return JoinRunLines(ReadLaidRuns(text));
}

} // namespace tarq
