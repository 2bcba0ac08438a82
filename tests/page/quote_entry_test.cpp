/*
 * Checks how amounts are printed and how typed entries are read for a quote. Money is held in
 * cents and labour hours in tenths, both as integers, so FormatMoney and ParseAmount are tested on
 * exact values. ParseAmount answers with a value and a list of messages, whereas the discount and
 * quantity checks answer with a valid flag, a value and one message. Each test is a table of
 * inputs and expected results, and a failure prints the input concerned.
 */
#include "page/money.h"
#include "page/quote_entry.h"

#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace tarq {
namespace {

using ::testing::ElementsAreArray;

// The minus sign follows the dollar sign and cannot come from the dollar part alone: -1 cent has
// zero dollars, yet must print as $-0.01. The smallest 64-bit amount has no positive counterpart
// in 64 bits, so its digits cannot be had by simply negating it.
TEST(FormatMoneyTest, PrintsDollarsAndTwoDigitsOfCentsForEveryAmount) {
    const struct {
        std::int64_t cents;
        const char* text;
    } cases[] = {
        {987, "$9.87"},
        {5, "$0.05"},
        {0, "$0.00"},
        {-250, "$-2.50"},
        {-1, "$-0.01"},
        {123456789, "$1234567.89"}, // no thousands separators
        {std::numeric_limits<std::int32_t>::max(), "$21474836.47"},
        {std::numeric_limits<std::int32_t>::min(), "$-21474836.48"},
        {6000000000, "$60000000.00"},
        {std::numeric_limits<std::int64_t>::min(), "$-92233720368547758.08"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatMoney(c.cents), c.text) << c.cents;
    }
}

// The value is in cents when money is set and in tenths of an hour otherwise. A negative value is
// a code: -1 for a negative entry, -2 for text that is not an amount.
struct AmountCase {
    std::string_view text;
    bool money;
    std::int32_t value;
    std::vector<std::string_view> warnings;
};

// The first digit past the kept ones decides the rounding, and the message appears even when the
// value is rounded down: 12.344 gives 1234 with a warning. Messages are compared in order, so
// 1.27x reports the rounding before the invalid character.
TEST(ParseAmountTest, ReadsHoursAndMoneyWithTheirMessages) {
    const AmountCase cases[] = {
        {"12.345", true, 1235, {kRateRoundedMessage}},
        {"12.344", true, 1234, {kRateRoundedMessage}},
        {"$ 12", true, 1200, {}},
        {"  $12.3 ", true, 1230, {}},
        {"12.3456", true, 1235, {kRateRoundedMessage}}, // digits after the rounding one are ignored
        {"$", true, 0, {}},
        {"12a", true, -2, {kInvalidAmountMessage}},
        {" -5", true, -1, {kNegativeValueMessage}},
        {"1.25", false, 13, {kHoursRoundedMessage}},
        {"1.24", false, 12, {kHoursRoundedMessage}},
        {"2.5", false, 25, {}},
        {"3", false, 30, {}},
        {".5", false, 5, {}},
        {"3.", false, -2, {kInvalidDecimalMessage}},
        {"", false, 0, {}},
        {"   ", false, 0, {}},
        {"$5", false, -2, {kInvalidAmountMessage}}, // hours take no dollar sign
        {"1.2.3", false, -2, {kInvalidAmountMessage}},
        {"12 34", true, -2, {kInvalidAmountMessage}},
        {"1.27x", false, -2, {kHoursRoundedMessage, kInvalidAmountMessage}},
    };
    for (const AmountCase& c : cases) {
        const ParsedAmount parsed = ParseAmount(c.text, c.money);
        EXPECT_EQ(parsed.value, c.value) << '"' << c.text << '"';
        EXPECT_THAT(parsed.warnings, ElementsAreArray(c.warnings)) << '"' << c.text << '"';
    }
}

// The limit applies to the scaled and rounded value, not to the number of digits typed, so leading
// zeros do no harm. 214748364.75 hours is 2147483647.5 tenths, which rounds up to 2147483648 and
// no longer fits; the rounding message has been added by then.
TEST(ParseAmountTest, AnAmountBeyond32BitsIsNotAnAmount) {
    const AmountCase cases[] = {
        {"21474836.47", true, 2147483647, {}},
        {"21474836.48", true, -2, {kInvalidAmountMessage}},
        {"21474837", true, -2, {kInvalidAmountMessage}}, // overflows only when the cents are added
        {"214748364.7", false, 2147483647, {}},
        {"214748364.75", false, -2, {kHoursRoundedMessage, kInvalidAmountMessage}},
        {"99999999999999999999999999", false, -2, {kInvalidAmountMessage}},
        {"$0000000000000000000012.50", true, 1250, {}},
    };
    for (const AmountCase& c : cases) {
        const ParsedAmount parsed = ParseAmount(c.text, c.money);
        EXPECT_EQ(parsed.value, c.value) << '"' << c.text << '"';
        EXPECT_THAT(parsed.warnings, ElementsAreArray(c.warnings)) << '"' << c.text << '"';
    }
}

// Reading the integer and checking its range are separate steps with separate messages.
// -2147483648 still fits 32 bits and gets the range message, while -2147483649 cannot be read and
// gets the other. Surrounding blanks are accepted, and a refused entry leaves the value at 0.
TEST(QuoteEntryChecksTest, DiscountAndManualQuantityStayInTheirRanges) {
    constexpr const char* kNotInteger = "Please enter an integer.";
    const struct {
        bool discount;
        std::string_view text;
        bool valid;
        std::int32_t value;
        std::string message;
    } cases[] = {
        {true, "0", true, 0, ""},
        {true, "95", true, 95, ""},
        {true, " 15 ", true, 15, ""},
        {true, "96", false, 0, "Please enter an integer between 0 and 95."},
        {true, "-1", false, 0, "Please enter an integer between 0 and 95."},
        {true, "", false, 0, kNotInteger},
        {true, "1.5", false, 0, kNotInteger},
        {true, "12%", false, 0, kNotInteger},
        {true, "-", false, 0, kNotInteger},
        {true, "99999999999999999999", false, 0, kNotInteger},
        {false, "-8", true, -8, ""},
        {false, "9", true, 9, ""},
        {false, "+3", true, 3, ""},
        {false, "-9", false, 0, "Please enter an integer between -8 and 9."},
        {false, "10", false, 0, "Please enter an integer between -8 and 9."},
        {false, "-2147483648", false, 0, "Please enter an integer between -8 and 9."},
        {false, "-2147483649", false, 0, kNotInteger},
    };
    for (const auto& c : cases) {
        const CheckedInteger checked =
            c.discount ? CheckDiscount(c.text) : CheckManualQuantity(c.text);
        EXPECT_EQ(checked.valid, c.valid) << '"' << c.text << '"';
        EXPECT_EQ(checked.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(checked.message, c.message) << '"' << c.text << '"';
    }
}

} // namespace
} // namespace tarq
