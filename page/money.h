#pragma once

// Money as the quote prints it: integer cents, "$" and two decimals, no thousands separators.

#include <cstdint>
#include <string>

namespace tarq {

// "$9.87" for 987, "$0.05" for 5, "$-2.50" for −250: "$", or "$-" and the absolute amount when
// negative, then the dollars and two digits of cents. Exact for every 64-bit amount.
std::string FormatMoney(std::int64_t cents);

} // namespace tarq
