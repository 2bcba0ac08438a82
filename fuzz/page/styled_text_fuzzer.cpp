// Lays out fuzzed catalogue text with the token-reading builder, as titles, row headings,
// footnotes and legends do: a script of appends (tokens, listing descriptions, comma-spaced
// and plain text, raw characters), line ends, pen moves, tabs and breaks, at any font, leading
// and wrap width. Texts may be repeated into long lines, so runs of more than 256 characters
// and lines wrapped many times are met. The layout must end and finish into a run text whose
// extent can be measured.
#include "fuzz/support/fuzz_fonts.h"
#include "page/fonts.h"
#include "page/text_element.h"
#include "page/token_text.h"

#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

namespace {

using namespace tarq;

// A fuzzed text, sometimes repeated into a long line.
std::string NextText(FuzzedDataProvider& input) {
    std::string text = input.ConsumeRandomLengthString(512);
    const int repeats = input.ConsumeIntegralInRange(1, 16);
    std::string line;
    for (int copy = 0; copy < repeats; ++copy)
        line += text;
    return line;
}

std::uint32_t NextPositionFlags(FuzzedDataProvider& input) {
    std::uint32_t flags = 0;
    for (const std::uint32_t flag : {StyledText::kPositionNewLine, StyledText::kPositionAbsoluteX,
                                     StyledText::kPositionAbsoluteY, StyledText::kPositionSetIndent,
                                     StyledText::kPositionSuperior}) {
        if (input.ConsumeBool())
            flags |= flag;
    }
    return flags;
}

void RunStep(FuzzedDataProvider& input, TokenText& block) {
    switch (input.ConsumeIntegralInRange(0, 10)) {
    case 0:
        block.AppendTokens(NextText(input));
        break;
    case 1:
        block.AppendListingText(NextText(input));
        break;
    case 2:
        block.AppendCommaSpaced(NextText(input));
        break;
    case 3:
        block.AppendText(NextText(input));
        break;
    case 4:
        block.AppendChars(NextText(input));
        break;
    case 5:
        block.NewLine(input.ConsumeIntegralInRange(-1, 3));
        break;
    case 6:
        block.SetPosition(NextPositionFlags(input), input.ConsumeIntegralInRange(-20000, 20000),
                          input.ConsumeIntegralInRange(-20000, 20000));
        break;
    case 7:
        block.AlignTab(input.PickValueInArray({'l', 'c', 'r', 'x'}),
                       input.ConsumeIntegralInRange(-20000, 20000));
        break;
    case 8:
        block.AddBreak(input.PickValueInArray({32, 45, -1}));
        break;
    case 9:
        block.SetFont(input.ConsumeIntegralInRange(0, kFontEntryCount - 1));
        break;
    default:
        block.SetWidth(input.ConsumeIntegralInRange(0, 20000));
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::LoadUniformFonts();
    FuzzedDataProvider input(data, size);
    TokenText block(input.ConsumeIntegralInRange(0, kFontEntryCount - 1),
                    input.ConsumeIntegralInRange(0, 1000), input.ConsumeIntegralInRange(0, 20000));
    // The layouts of the program hold a few dozen steps; more only repeat what they do.
    for (int step = 0; step < 64 && input.remaining_bytes() > 0; ++step)
        RunStep(input, block);
    TextElement element;
    element.SetText(block);
    // A second block from the same builder starts clean.
    block.AppendTokens("Front [[1/2]] Rear");
    element.SetText(block);
    return 0;
}
