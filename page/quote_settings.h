#pragma once

// The user's quote settings: what the quote reads when it prices and lays out its lines, and
// what the quote editing commands change. One record, owned by its user (the desktop program
// fills it from its settings store) and handed by reference to whatever reads it.

#include "catalogue/part.h"

#include <cstdint>

namespace tarq {

struct QuoteSettings {
    // Percent taken off the total; 0 for none.
    std::int32_t discount = 0;
    // Cents per hour of labour.
    std::int32_t labourRate = 0;
    // Quotes are in Canadian dollars: Canadian prices, headings and totals.
    bool canadian = false;
    // 0.0 for US pricing, the catalogue's canadianRate when `canadian` is on (see Price).
    double currencyFactor = 0.0;
    // The part the part-number entry stands on; null for none. Not owned.
    const Part* currentPart = nullptr;

    // Switches the currency, keeping the flag and the factor in step.
    void SetCanadian(bool on, double canadianRate) {
        canadian = on;
        currencyFactor = on ? canadianRate : 0.0;
    }
};

} // namespace tarq
