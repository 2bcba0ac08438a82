#include "page/money.h"

#include <cstdio>

namespace tarq {

std::string FormatMoney(std::int64_t cents) {
    // The magnitude is taken unsigned, so the most negative amount has one too.
    const bool negative = cents < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    char text[32];
    std::snprintf(text, sizeof text, "%s%llu.%02u", negative ? "$-" : "$",
                  static_cast<unsigned long long>(magnitude / 100),
                  static_cast<unsigned>(magnitude % 100));
    return text;
}

} // namespace tarq
