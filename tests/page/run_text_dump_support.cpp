/*
 * Walks the packed words of a run text and turns them into strings or PlacedRun values that tests
 * can compare. ForEachRun does the decoding of headers, position words and stepping; the functions
 * below differ in the visitor they pass to it. A run's first character sits in its header and the
 * rest follow as words, so each visitor begins with the header's character and then reads
 * RunFurtherCount words.
 */
#include "tests/page/run_text_dump.h"

namespace tarq::testing {

namespace {

template <typename Visit> void ForEachRun(const RunText& text, Visit visit) {
    // A text without runs has null words, so the visitor is not called and the callers return an
    // empty result.
    const std::uint32_t* word = text.Words();
    if (!word) {
        return;
    }
    // Kept outside the loop because the baseline carries over from run to run, while x falls back
    // to 0 in a run without an x word.
    std::int32_t y = 0;
    for (;;) {
        const std::uint32_t header = *word++;
        const std::int32_t x = (header & kRunHasX) ? static_cast<std::int32_t>(*word++) : 0;
        if (header & kRunHasY) {
            y = static_cast<std::int32_t>(*word++);
        }
        // The position words are already consumed here, x before y, so word points at the first
        // further character.
        visit(header, x, y, word);
        // The flag in the header is what ends the walk; no length is checked.
        if (header & kRunLast) {
            return;
        }
        word += RunFurtherCount(header);
    }
}

} // namespace

std::vector<std::string> DumpRuns(const RunText& text) {
    std::vector<std::string> lines;
    ForEachRun(text, [&](std::uint32_t header, std::int32_t x, std::int32_t y,
                         const std::uint32_t* characters) {
        std::string chars(1, static_cast<char>(RunFirstChar(header)));
        std::string offsets;
        for (int i = 0; i < RunFurtherCount(header); ++i) {
            chars += static_cast<char>(CharCode(characters[i]));
            offsets += (i == 0 ? "" : " ") + std::to_string(CharOffset(characters[i]));
        }
        lines.push_back("font " + std::to_string(RunFont(header)) + " (" + std::to_string(x) +
                        ", " + std::to_string(y) + ") \"" + chars + "\" [" + offsets + "]");
    });
    return lines;
}

std::string RunCharacters(const RunText& text) {
    std::string all;
    ForEachRun(text, [&](std::uint32_t header, std::int32_t, std::int32_t,
                         const std::uint32_t* characters) {
        if (!all.empty()) {
            all += '|';
        }
        all += std::to_string(RunFont(header)) + ':';
        all += static_cast<char>(RunFirstChar(header));
        for (int i = 0; i < RunFurtherCount(header); ++i) {
            all += static_cast<char>(CharCode(characters[i]));
        }
    });
    return all;
}

std::vector<PlacedRun> PlacedRuns(const RunText& text) {
    std::vector<PlacedRun> runs;
    ForEachRun(text, [&](std::uint32_t header, std::int32_t x, std::int32_t y,
                         const std::uint32_t* characters) {
        PlacedRun run{RunFont(header), x, y,
                      std::string(1, static_cast<char>(RunFirstChar(header)))};
        for (int i = 0; i < RunFurtherCount(header); ++i) {
            run.characters += static_cast<char>(CharCode(characters[i]));
        }
        runs.push_back(std::move(run));
    });
    return runs;
}

std::string PlainCharacters(const RunText& text) {
    std::string all;
    ForEachRun(text, [&](std::uint32_t header, std::int32_t, std::int32_t,
                         const std::uint32_t* characters) {
        all += static_cast<char>(RunFirstChar(header));
        for (int i = 0; i < RunFurtherCount(header); ++i) {
            all += static_cast<char>(CharCode(characters[i]));
        }
    });
    return all;
}

} // namespace tarq::testing
