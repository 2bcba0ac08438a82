#pragma once

// A lookup listing entry keeps a month and a text position in one 32-bit word: the month in
// bits 28 to 31, the position in bits 0 to 27. Listing texts are therefore limited to 2^28
// bytes.

#include <cstddef>
#include <cstdint>

namespace tarq {

inline constexpr std::size_t kPackedPositionLimit = std::size_t{1} << 28;

// `month` 0 to 12 and `position` below kPackedPositionLimit.
constexpr std::int32_t PackMonthPosition(std::int32_t month, std::size_t position) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(month) << 28) |
                                     static_cast<std::uint32_t>(position));
}

constexpr std::int32_t MonthOf(std::int32_t word) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(word) >> 28);
}

constexpr std::size_t PositionOf(std::int32_t word) {
    return static_cast<std::uint32_t>(word) & (kPackedPositionLimit - 1);
}

} // namespace tarq
