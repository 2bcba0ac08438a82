// Lays out the texts a large listing set makes: row headings (listing descriptions, centred)
// and footnotes (a code, a hanging indent and a wrapped note with inline tokens), with the
// program's own fonts.

#include "page/fonts.h"
#include "page/page_units.h"
#include "page/text_element.h"
#include "page/token_text.h"
#include "platform/freetype/freetype_font_source.h"
#include "platform/ui_services.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace tarq {
namespace {

constexpr int kTexts = 3000;

// The three indexes step like the digits of a base-5 number, so all 125 index combinations occur
// before they repeat, and every seventh text also gets the quoted suffix. For i = 7 that gives
// units[2], clauses[1], sizes[0] and the suffix: "FRONT OUTER+-Exc. 4WD W/[[OPENQ]]LEVEL
// RIDE[[CLOSEQ]] PKG.".
std::vector<std::string> MakeHeadings() {
    const char* units[] = {"FRONT", "REAR", "FRONT OUTER", "REAR INNER", "STEERING STABILIZER"};
    const char* clauses[] = {"", "+-Exc. 4WD", "+-Inc. HEAVY-DUTY", " +AIR+SHOCK", "+-Exc.SPORT"};
    const char* sizes[] = {"", " 2-1/2- IN LIFT", " 1-3/4- DROP", " [[5/8]] SPACER", ""};
    std::vector<std::string> headings;
    for (int i = 0; i < kTexts; ++i) {
        headings.push_back(std::string(units[i % 5]) + clauses[(i / 5) % 5] + sizes[(i / 25) % 5] +
                           (i % 7 == 0 ? " W/[[OPENQ]]LEVEL RIDE[[CLOSEQ]] PKG." : ""));
    }
    return headings;
}

// Cycles through the four notes, so the 3000 texts hold 750 of each and mix short notes with ones
// long enough to wrap.
std::vector<std::string> MakeNotes() {
    const char* notes[] = {
        "Use with 2 in. to 4 in. lift kits; measure extended length before ordering. "
        "Replaces the [[3/16]] spacer used on early models.",
        "Vehicles with [[OPENQ]]automatic load leveling[[CLOSEQ]] require conversion kit.",
        "Heavy-duty application: for vehicles with 1[[1/2]][[inches]] body lift and "
        "off-road package, front only; order bushings separately.",
        "Except Hydro-Boost brakes.",
    };
    std::vector<std::string> texts;
    for (int i = 0; i < kTexts; ++i) {
        texts.push_back(notes[i % 4]);
    }
    return texts;
}

// Answers every question No and cancels the font chooser: the benchmark lays out with the
// faces it finds.
class NoQuestionsUi : public UiServices {
public:
    // A box that offers only OK cannot be answered No, so it gets kOk; every other set of buttons
    // gets kNo.
    MessageAnswer ShowMessage(const std::string&, MessageButtons buttons, MessageIcon) override {
        return buttons == MessageButtons::kOk ? MessageAnswer::kOk : MessageAnswer::kNo;
    }
    std::optional<FontChoice> ChooseFont() override { return std::nullopt; }
    std::optional<std::int32_t> AskQuantity(const std::string&, std::int32_t) override {
        return std::nullopt;
    }
};

// The static is initialised by the first call, so both benchmarks share one loading of the fonts.
// A failure is remembered too: later calls return false without trying again.
bool LoadProgramFonts() {
    static const bool loaded = [] {
        auto source = CreateFreetypeFontSourceWithBundledFonts();
        if (!source) {
            return false;
        }
        NoQuestionsUi ui;
        return LoadFonts(*source, ui);
    }();
    return loaded;
}

// The fonts, the input texts and the element vector are made before the timed loop, so they stay
// out of the measured time. The elements are reused, so each iteration after the first replaces
// texts that are already there.
void LayOutHeadings(benchmark::State& state) {
    if (!LoadProgramFonts()) {
        state.SkipWithError("fonts could not be loaded");
        return;
    }
    const std::vector<std::string> headings = MakeHeadings();
    std::vector<TextElement> elements(headings.size());
    for (auto _ : state) {
        TokenText block(6, Points(11), Points(800));
        for (std::size_t i = 0; i < headings.size(); ++i) {
            block.SetFont(3);
            block.AppendListingText(headings[i]);
            block.AlignTab('c', 0);
            elements[i].SetText(block);
        }
        // Keeps the compiler from dropping the layout work, whose result nothing else reads.
        benchmark::DoNotOptimize(elements.data());
    }
    // Counts 3000 texts per iteration, which lets the report give headings per second.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(headings.size()));
}
BENCHMARK(LayOutHeadings)->Unit(benchmark::kMillisecond);

void LayOutNotes(benchmark::State& state) {
    if (!LoadProgramFonts()) {
        state.SkipWithError("fonts could not be loaded");
        return;
    }
    const std::vector<std::string> notes = MakeNotes();
    std::vector<TextElement> elements(notes.size());
    for (auto _ : state) {
        TokenText block(11, 368650, Points(440));
        for (std::size_t i = 0; i < notes.size(); ++i) {
            char code[8];
            // The codes run from 1 to 40 and start again: i = 39 writes "40" and i = 40 writes
            // "1". Two digits and the NUL fit easily in the eight bytes.
            std::snprintf(code, sizeof code, "%d", static_cast<int>(i % 40) + 1);
            block.SetFont(11);
            block.AppendChars(code);
            block.AlignTab('l', Points(20));
            // The code ends its own tab at 20 points and the note starts at an absolute 29 points.
            // Setting the indent there as well makes wrapped lines hang under the note, not under
            // the code.
            block.SetPosition(StyledText::kPositionAbsoluteX | StyledText::kPositionSetIndent,
                              Points(29), 0);
            block.SetFont(12);
            block.AppendTokens(notes[i]);
            elements[i].SetText(block);
        }
        benchmark::DoNotOptimize(elements.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(notes.size()));
}
BENCHMARK(LayOutNotes)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarq

BENCHMARK_MAIN();
