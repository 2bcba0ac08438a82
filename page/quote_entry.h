#pragma once

// The checks of what the user types into the quote editing dialogs: amounts of money and
// hours, the discount and a manual quantity. They only read the text and say what to show; the
// dialogs show the messages and stay open on a refusal.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarq {

inline constexpr std::string_view kNegativeValueMessage = "Negative value not allowed.";
inline constexpr std::string_view kHoursRoundedMessage = "Hours will be rounded to tenths.";
inline constexpr std::string_view kRateRoundedMessage = "Rate will be rounded to cents.";
inline constexpr std::string_view kInvalidDecimalMessage = "Invalid decimal.";
inline constexpr std::string_view kInvalidAmountMessage = "Please enter valid amount.";

struct ParsedAmount {
    // Tenths of an hour or cents; −1 for a negative amount, −2 for a text that is not one.
    std::int32_t value = 0;
    // The warnings to show, in order: a rounding notice may come before a refusal.
    std::vector<std::string_view> warnings;
};

// Reads hours (`money` false, one decimal) or money (`money` true, two decimals, an optional
// "$" after leading blanks): blanks, digits, optionally "." and decimals, blanks. An empty
// text is 0. Decimals beyond the first one or two round the amount by the next digit, with a
// notice. A number too large for 32 bits is not an amount.
ParsedAmount ParseAmount(std::string_view text, bool money);

inline constexpr std::int32_t kLowestDiscount = 0;
inline constexpr std::int32_t kHighestDiscount = 95;
inline constexpr std::int32_t kLowestManualQuantity = -8;
inline constexpr std::int32_t kHighestManualQuantity = 9;

struct CheckedInteger {
    bool valid = false;
    std::int32_t value = 0;
    // Why the text was refused; empty when valid.
    std::string message;
};

// A whole number from `lowest` to `highest`: optional blanks around an optionally signed run
// of digits. Refused with "Please enter an integer." when the text is not a 32-bit integer, or
// with "Please enter an integer between L and H." when it lies outside the range.
CheckedInteger CheckInteger(std::string_view text, std::int32_t lowest, std::int32_t highest);

// The discount percentage, 0 to 95.
CheckedInteger CheckDiscount(std::string_view text);
// A manual quantity adjustment, −8 to 9.
CheckedInteger CheckManualQuantity(std::string_view text);

} // namespace tarq
