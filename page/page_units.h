#pragma once

// Page units: all page geometry is held in signed 32-bit integers of 1/40960 point, x to the
// right and y downward, so that a layout made once is exact for every device resolution.

#include <cstdint>

namespace tarq {

inline constexpr std::int32_t kPageUnitsPerPoint = 40960;
inline constexpr std::int32_t kPageUnitsPerInch = 72 * kPageUnitsPerPoint; // 2,949,120

// Lengths in whole points, as the layouts give them.
constexpr std::int32_t Points(std::int32_t points) {
    return points * kPageUnitsPerPoint;
}

// a × b / c with a 64-bit intermediate, rounded to the nearest integer with halves away from
// zero. Returns −1 when c is 0 or the result does not fit in 32 bits, so that a bad divisor
// gives a harmless value instead of a crash.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);
// The same for 64-bit amounts such as money totals: exact for every a, −1 when c is 0 or the
// result does not fit in 64 bits.
std::int64_t MulDiv(std::int64_t a, std::int32_t b, std::int32_t c);

// Page units to device pixels at `pixelsPerInch`, and back.
inline std::int32_t PageToDevice(std::int32_t page, std::int32_t pixelsPerInch) {
    return MulDiv(page, pixelsPerInch, kPageUnitsPerInch);
}
inline std::int32_t DeviceToPage(std::int32_t device, std::int32_t pixelsPerInch) {
    return MulDiv(device, kPageUnitsPerInch, pixelsPerInch);
}

} // namespace tarq
