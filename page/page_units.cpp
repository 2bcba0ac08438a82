#include "page/page_units.h"

#include <limits>

namespace tarq {

namespace {

std::uint64_t Magnitude(std::int64_t value) {
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// The rounded magnitude of a × b / c and whether the result is negative; false when c is 0 or
// the magnitude does not fit 64 bits. a = q × c + r, so a × b / c = q × b + r × b / c, where
// r × b stays below 2^62 and only q × b needs an overflow check.
bool RoundedQuotient(std::int64_t a, std::int32_t b, std::int32_t c, std::uint64_t& magnitude,
                     bool& negative) {
    if (c == 0) {
        return false;
    }
    negative = ((a < 0) != (b < 0)) != (c < 0);
    const std::uint64_t dividend = Magnitude(a);
    const std::uint64_t factor = Magnitude(b);
    const std::uint64_t divisor = Magnitude(c);
    const std::uint64_t whole = dividend / divisor;
    const std::uint64_t rest = dividend % divisor;
    if (factor != 0 && whole > std::numeric_limits<std::uint64_t>::max() / factor) {
        return false;
    }
    // Rounding the remainder's share alone is exact: q × b is a whole number.
    const std::uint64_t fraction = (rest * factor + divisor / 2) / divisor;
    const std::uint64_t product = whole * factor;
    if (product > std::numeric_limits<std::uint64_t>::max() - fraction) {
        return false;
    }
    magnitude = product + fraction;
    return true;
}

// The signed result when it fits `Result`, else −1.
template <typename Result> Result Signed(std::uint64_t magnitude, bool negative) {
    const std::uint64_t limit =
        negative ? static_cast<std::uint64_t>(std::numeric_limits<Result>::max()) + 1
                 : static_cast<std::uint64_t>(std::numeric_limits<Result>::max());
    if (magnitude > limit) {
        return -1;
    }
    if (!negative) {
        return static_cast<Result>(magnitude);
    }
    // −magnitude computed without overflow, also for the smallest value.
    return static_cast<Result>(-static_cast<Result>(magnitude - 1) - 1);
}

} // namespace

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
    std::uint64_t magnitude = 0;
    bool negative = false;
    if (!RoundedQuotient(a, b, c, magnitude, negative)) {
        return -1;
    }
    return Signed<std::int32_t>(magnitude, negative);
}

std::int64_t MulDiv(std::int64_t a, std::int32_t b, std::int32_t c) {
    std::uint64_t magnitude = 0;
    bool negative = false;
    if (!RoundedQuotient(a, b, c, magnitude, negative)) {
        return -1;
    }
    return Signed<std::int64_t>(magnitude, negative);
}

} // namespace tarq
