/*
 * Turns typed text into integers. ParseAmount reads money in hundredths or hours in tenths and
 * reports trouble through warnings and a negative value; CheckInteger reads a signed whole number
 * within a range and reports through a flag and a message. Both skip blanks around the number and
 * refuse other text after it. Digits are gathered in 64 bits and compared with the 32-bit limit at
 * each step, so an entry of any length cannot overflow.
 */
#include "page/quote_entry.h"

#include <limits>

namespace tarq {

namespace {

constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

std::size_t SkipBlanks(std::string_view text, std::size_t position) {
    while (position < text.size() && IsBlank(text[position])) {
        ++position;
    }
    return position;
}

// Reads an amount once the blanks and the "$" are behind it, appending the warnings.
std::int32_t ReadAmount(std::string_view text, std::size_t position, bool money,
                        std::vector<std::string_view>& warnings) {
    const int decimals = money ? 2 : 1;
    const auto refuse = [&warnings](std::string_view message) {
        warnings.push_back(message);
        // −2 marks a refused entry, as distinct from the −1 that ParseAmount gives for a minus
        // sign. Warnings already added, such as one about rounding, stay in the list.
        return -2;
    };
    // The value never passes the 32-bit limit by more than one step, so 64 bits hold it.
    std::int64_t value = 0;
    for (; position < text.size() && IsDigit(text[position]); ++position) {
        value = value * 10 + (text[position] - '0');
        if (value > kLargest) {
            return refuse(kInvalidAmountMessage);
        }
    }
    int decimalsRead = 0;
    if (position < text.size() && text[position] == '.') {
        ++position;
        const std::size_t firstDecimal = position;
        for (; position < text.size() && IsDigit(text[position]); ++position) {
            const int digit = text[position] - '0';
            if (decimalsRead < decimals) {
                value = value * 10 + digit;
                ++decimalsRead;
            } else if (decimalsRead == decimals) {
                // The first surplus digit decides the rounding, and the warning comes even when it
                // is 0. As money, "12.345" goes from 1234 to 1235, and "1.999" carries from 199 to
                // 200.
                warnings.push_back(money ? kRateRoundedMessage : kHoursRoundedMessage);
                value += digit >= 5 ? 1 : 0;
                ++decimalsRead; // later digits are ignored
            }
            if (value > kLargest) {
                return refuse(kInvalidAmountMessage);
            }
        }
        // "5." is refused, while ".5" passes with a whole part of 0.
        if (position == firstDecimal) {
            return refuse(kInvalidDecimalMessage);
        }
    }
    position = SkipBlanks(text, position);
    if (position < text.size()) {
        return refuse(kInvalidAmountMessage);
    }
    // Scales up entries with too few decimals: "7.5" as money goes from 75 to 750. The limit can
    // still be passed here, as "30000000" would become 3,000,000,000.
    for (; decimalsRead < decimals; ++decimalsRead) {
        value *= 10;
        if (value > kLargest) {
            return refuse(kInvalidAmountMessage);
        }
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

ParsedAmount ParseAmount(std::string_view text, bool money) {
    ParsedAmount result;
    std::size_t position = SkipBlanks(text, 0);
    if (money && position < text.size() && text[position] == '$') {
        position = SkipBlanks(text, position + 1);
    }
    // Blanks alone, or a bare "$" for money, give the default result without a warning.
    if (position == text.size()) {
        return result;
    }
    if (text[position] == '-') {
        result.warnings.push_back(kNegativeValueMessage);
        result.value = -1;
        return result;
    }
    result.value = ReadAmount(text, position, money, result.warnings);
    return result;
}

CheckedInteger CheckInteger(std::string_view text, std::int32_t lowest, std::int32_t highest) {
    CheckedInteger result;
    std::size_t position = SkipBlanks(text, 0);
    bool negative = false;
    if (position < text.size() && (text[position] == '-' || text[position] == '+')) {
        negative = text[position] == '-';
        ++position;
    }
    const std::size_t firstDigit = position;
    std::int64_t magnitude = 0;
    bool fits = true;
    for (; position < text.size() && IsDigit(text[position]); ++position) {
        magnitude = magnitude * 10 + (text[position] - '0');
        // One more than the largest positive value is let through, because −2147483648 is a valid
        // result; the same magnitude without a minus is refused below.
        if (magnitude > kLargest + 1) {
            fits = false;
            magnitude = kLargest + 1; // keeps reading the digits without overflowing
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Comparing with firstDigit catches an empty entry and a lone sign. Numbers beyond 32 bits
    // also get this message, not the one about the range.
    if (!fits || position == firstDigit || SkipBlanks(text, position) != text.size() ||
        value > kLargest) {
        result.message = "Please enter an integer.";
        return result;
    }
    if (value < lowest || value > highest) {
        result.message = "Please enter an integer between " + std::to_string(lowest) + " and " +
                         std::to_string(highest) + ".";
        return result;
    }
    result.valid = true;
    result.value = static_cast<std::int32_t>(value);
    return result;
}

CheckedInteger CheckDiscount(std::string_view text) {
    return CheckInteger(text, kLowestDiscount, kHighestDiscount);
}

CheckedInteger CheckManualQuantity(std::string_view text) {
    return CheckInteger(text, kLowestManualQuantity, kHighestManualQuantity);
}

} // namespace tarq
