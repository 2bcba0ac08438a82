// The program logic that reads what the user types or what the catalogue names: the
// part-number dialog's OK and arrows over a fuzzed parts list, the make name cut for a title,
// and the print header from fuzzed user details. The arrows must step only to listed parts
// (in numerical mode only to parts used in a listing), an accepted number must be the part at
// the position, the cut make name must begin the name, and the header must have at most three
// lines.
#include "app/part_number_entry.h"
#include "app/print_header.h"
#include "app/selection_list.h"
#include "catalogue/parts_list.h"
#include "fuzz/support/fuzz_fonts.h"
#include "fuzz/support/require.h"

#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

namespace {

using namespace tarq;
using fuzz::Require;

// A part number from a small alphabet, so that numbers share prefixes and leading numbers.
std::string NextPartNumber(FuzzedDataProvider& input) {
    static constexpr char kAlphabet[] = "0123456789KSVT-";
    std::string number;
    const int length = input.ConsumeIntegralInRange(0, 7);
    for (int index = 0; index < length; ++index)
        number += kAlphabet[input.ConsumeIntegralInRange<std::size_t>(0, sizeof kAlphabet - 2)];
    return number;
}

void FillParts(FuzzedDataProvider& input, PartsList& parts) {
    PartsList::Builder builder(parts);
    const int count = input.ConsumeIntegralInRange(0, 40);
    for (int index = 0; index < count; ++index) {
        Part part = Part::NumberKey(NextPartNumber(input));
        if (part.mgNumber == 0)
            continue;
        if (input.ConsumeBool())
            part.BC = "01234567890";
        builder.Insert(part);
    }
}

bool IsListedNumber(const PartsList& parts, const std::string& text, bool numerical) {
    for (const Part& part : parts) {
        if (part.MG == text)
            return !numerical || !part.BC.empty();
    }
    return false;
}

void EnterPartNumbers(FuzzedDataProvider& input, const PartsList& parts) {
    const Part* position = nullptr;
    const bool numerical = input.ConsumeBool();
    PartNumberEntry entry(parts, position, numerical);
    std::string text = entry.OpeningText();
    for (int step = 0; step < 32 && input.remaining_bytes() > 0; ++step) {
        if (input.ConsumeBool())
            text =
                input.ConsumeBool() ? NextPartNumber(input) : input.ConsumeRandomLengthString(12);
        if (input.ConsumeBool()) {
            const PartNumberEntry::OkResult ok = entry.Ok(text);
            Require(ok.accepted == ok.message.empty());
            if (ok.accepted)
                Require(position != nullptr && position->MG == text);
            text = ok.text;
        } else {
            const std::string stepped = entry.Arrow(text, input.ConsumeBool());
            Require(stepped == text || IsListedNumber(parts, stepped, numerical));
            text = stepped;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::LoadUniformFonts();
    FuzzedDataProvider input(data, size);

    const std::string make = input.ConsumeRandomLengthString(64);
    Require(make.starts_with(ShortMakeName(make)));

    UserInfo info;
    for (std::string* field : {&info.name, &info.address, &info.city, &info.stateZip, &info.phone})
        *field = input.ConsumeRandomLengthString(48);
    Require(PrintHeaderLines(info).size() <= 3);
    TextElement header;
    BuildPrintHeader(info, header);

    PartsList parts;
    FillParts(input, parts);
    EnterPartNumbers(input, parts);
    return 0;
}
