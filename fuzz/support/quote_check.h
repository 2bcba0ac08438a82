#pragma once

// Runs a sequence of unit changes through a quote and checks its arithmetic after each: every
// line's quantity, unit and extended price, the lines present and the total, also across a
// change of currency, discount and labour.

#include "catalogue/part.h"
#include "page/quote_settings.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarq::fuzz {

struct QuoteStep {
    std::size_t part = 0; // index into the parts given
    std::int32_t dPicked = 0;
    std::int32_t dManual = 0;
};

// `parts` must not be empty; the settings' currency factor is switched on and off around the
// steps, using `canadianRate`.
void RequireQuoteAddsUp(const std::vector<const Part*>& parts, const std::vector<QuoteStep>& steps,
                        QuoteSettings settings, double canadianRate, std::int32_t labourTenths);

} // namespace tarq::fuzz
