// Reads fuzzed texts as the quote dialogs do (amounts of money and hours, the discount, a
// manual quantity) and prices fuzzed parts through a quote. An accepted amount must read back
// the same from its printed form; an accepted integer must lie in its range; every refusal
// must say why. The quote's lines and total must add up after every change of units,
// currency, discount and labour.
#include "fuzz/support/fuzz_fonts.h"
#include "fuzz/support/quote_check.h"
#include "fuzz/support/require.h"
#include "page/money.h"
#include "page/quote_entry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <vector>

namespace {

using namespace tarq;
using fuzz::Require;

std::string HoursText(std::int32_t tenths) {
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// Reads `text` as money and as hours; returns the money amount (−1 or −2 when refused).
std::int32_t CheckAmount(const std::string& text) {
    std::int32_t money = 0;
    for (const bool isMoney : {true, false}) {
        const ParsedAmount amount = ParseAmount(text, isMoney);
        Require(amount.value >= -2);
        Require(amount.value >= 0 || !amount.warnings.empty());
        if (amount.value >= 0) {
            const std::string printed =
                isMoney ? FormatMoney(amount.value) : HoursText(amount.value);
            const ParsedAmount again = ParseAmount(printed, isMoney);
            Require(again.value == amount.value && again.warnings.empty());
        }
        if (isMoney)
            money = amount.value;
    }
    return money;
}

std::int32_t CheckRange(const CheckedInteger& checked, std::int32_t lowest, std::int32_t highest,
                        std::int32_t fallback) {
    Require(checked.valid == checked.message.empty());
    if (!checked.valid)
        return fallback;
    Require(checked.value >= lowest && checked.value <= highest);
    return checked.value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::LoadUniformFonts();
    FuzzedDataProvider input(data, size);
    const std::string rateText = input.ConsumeRandomLengthString(64);
    const std::string hoursText = input.ConsumeRandomLengthString(64);
    const std::string discountText = input.ConsumeRandomLengthString(16);
    const std::string manualText = input.ConsumeRandomLengthString(16);

    QuoteSettings settings;
    settings.labourRate = std::max(0, CheckAmount(rateText));
    const std::int32_t hours = std::max(0, CheckAmount(hoursText));
    settings.discount =
        CheckRange(CheckDiscount(discountText), kLowestDiscount, kHighestDiscount, 0);
    CheckRange(CheckManualQuantity(manualText), kLowestManualQuantity, kHighestManualQuantity, 0);
    const double canadianRate = input.ConsumeFloatingPointInRange(0.5, 2.0);
    settings.SetCanadian(input.ConsumeBool(), canadianRate);

    // Parts of distinct numbers, with any prices, so every part has a line of its own.
    std::deque<Part> parts;
    std::vector<const Part*> pointers;
    const int partCount = input.ConsumeIntegralInRange(1, 8);
    for (int index = 0; index < partCount; ++index) {
        Part& part = parts.emplace_back();
        part.mgNumber = index + 1;
        part.MG = std::to_string(part.mgNumber);
        part.cents = input.ConsumeIntegral<std::int32_t>();
        part.ccents = input.ConsumeIntegral<std::int32_t>();
        if (input.ConsumeBool())
            part.pkg = "pair";
        pointers.push_back(&part);
    }
    // Picks come one unit at a time; manual adjustments move between −8 and 9.
    std::vector<fuzz::QuoteStep> steps;
    while (input.remaining_bytes() > 0 && steps.size() < 64) {
        steps.push_back({input.ConsumeIntegral<std::uint8_t>(), input.ConsumeIntegralInRange(-1, 1),
                         input.ConsumeIntegralInRange(-17, 17)});
    }
    fuzz::RequireQuoteAddsUp(pointers, steps, settings, canadianRate, hours);
    return 0;
}
