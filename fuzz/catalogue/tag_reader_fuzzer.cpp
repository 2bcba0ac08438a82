// Drives the tag reader over fuzzed text with a fuzzed script of its operations (Next, Match
// against the catalogue's element and attribute names, ReadValue, SkipAttributes,
// BeginValue, Reset), then reads on to the end with Next and ReadValue. The text is read from
// memory and through the buffered stream source: both must give the same
// trace of states, positions and values.
#include "catalogue/stream_char_source.h"
#include "catalogue/tag_reader.h"
#include "catalogue/text_char_source.h"
#include "fuzz/support/require.h"

#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tarq;

constexpr const char* kNames[] = {"listing",    "list", "a",    "p",  "fn", "catalog",
                                  "parts_list", "line", "part", "mg", "MG", "dates",
                                  "d",          "loc",  "u",    ""};

void RunOperation(std::uint8_t operation, TagReader& reader, std::string& trace) {
    switch (operation % 6) {
    case 0:
        trace += StateHex(reader.Next());
        break;
    case 1: {
        const std::size_t position = reader.Match(kNames[(operation / 6) % std::size(kNames)]);
        trace += "m" + std::to_string(position) + ":" + StateHex(reader.State());
        break;
    }
    case 2: {
        std::string value;
        const int state = reader.ReadValue(value);
        trace += "v'" + value + "':" + StateHex(state);
        break;
    }
    case 3:
        trace += "s:" + StateHex(reader.SkipAttributes());
        break;
    case 4:
        reader.BeginValue();
        trace += "b";
        break;
    default:
        reader.Reset();
        trace += "r";
        break;
    }
    trace += ' ';
}

std::string Trace(CharSource& source, const std::vector<std::uint8_t>& script,
                  std::size_t textSize) {
    TagReader reader(&source);
    std::string trace;
    for (const std::uint8_t operation : script)
        RunOperation(operation, reader, trace);
    // Every step reads at least one byte or ends; a few more than the text allow for steps
    // that only report the end.
    const std::size_t limit = 2 * textSize + 16;
    for (std::size_t step = 0; step < limit; ++step) {
        const int stop = TagReader::kEndOfInputFlag | TagReader::kErrorFlag;
        if ((reader.State() & stop) != 0)
            break;
        RunOperation(step % 2 == 0 ? 0 : 2, reader, trace);
    }
    return trace;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::vector<std::uint8_t> script =
        input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange(0, 32));
    const std::string text = input.ConsumeRemainingBytesAsString();

    TextCharSource memory(text);
    const std::string fromMemory = Trace(memory, script, text.size());
    std::istringstream stream(text);
    StreamCharSource buffered(stream);
    fuzz::Require(Trace(buffered, script, text.size()) == fromMemory);
    return 0;
}
