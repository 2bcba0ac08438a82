#include "page/page_units.h"

#include <limits>

namespace tarq {

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
    if (c == 0) {
        return -1;
    }
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    // |a × b| is at most 2^62 and |c| / 2 at most 2^30, so the rounding sum cannot overflow.
    const std::uint64_t magnitude =
        product < 0 ? 0 - static_cast<std::uint64_t>(product) : static_cast<std::uint64_t>(product);
    const std::uint64_t divisor = c < 0
                                      ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(c))
                                      : static_cast<std::uint64_t>(c);
    const std::uint64_t quotient = (magnitude + divisor / 2) / divisor;
    const std::uint64_t limit =
        negative ? static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) + 1
                 : static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    if (quotient > limit) {
        return -1;
    }
    const std::int64_t signedQuotient = static_cast<std::int64_t>(quotient);
    return static_cast<std::int32_t>(negative ? -signedQuotient : signedQuotient);
}

} // namespace tarq
