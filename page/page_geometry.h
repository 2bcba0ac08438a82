#pragma once

// Points and rectangles in page units, with the rectangle rules the layouts rely on: a
// rectangle is empty when it has no width or no height, and an empty rectangle adds nothing to
// a union.
//
// Sums of widths and heights are taken in 64 bits and clamped to the 32-bit page-unit range,
// so that a layout too large for a page (a text line of thousands of characters) gives
// defined values; a clamped value is at the range's end, which FitsPageUnits refuses.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tarq {

inline constexpr std::int64_t kLeastPageUnit = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int64_t kMostPageUnit = std::numeric_limits<std::int32_t>::max();

// `value` held in page units: itself when it fits, else the nearer end of the range.
constexpr std::int32_t ClampToPageUnits(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp(value, kLeastPageUnit, kMostPageUnit));
}

// True when `value` lies strictly inside the page-unit range: it was never clamped.
constexpr bool FitsPageUnits(std::int64_t value) {
    return value > kLeastPageUnit && value < kMostPageUnit;
}

struct PagePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const PagePoint&, const PagePoint&) = default;
};

struct PageRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const PageRect&, const PageRect&) = default;

    std::int32_t Width() const { return ClampToPageUnits(std::int64_t{right} - left); }
    std::int32_t Height() const { return ClampToPageUnits(std::int64_t{bottom} - top); }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
};

// `point` moved by `by`.
constexpr PagePoint Offset(const PagePoint& point, const PagePoint& by) {
    return {ClampToPageUnits(std::int64_t{point.x} + by.x),
            ClampToPageUnits(std::int64_t{point.y} + by.y)};
}

// `rect` moved by (dx, dy).
constexpr PageRect Offset(const PageRect& rect, std::int32_t dx, std::int32_t dy) {
    return {ClampToPageUnits(std::int64_t{rect.left} + dx),
            ClampToPageUnits(std::int64_t{rect.top} + dy),
            ClampToPageUnits(std::int64_t{rect.right} + dx),
            ClampToPageUnits(std::int64_t{rect.bottom} + dy)};
}
constexpr PageRect Offset(const PageRect& rect, const PagePoint& by) {
    return Offset(rect, by.x, by.y);
}

// `rect` grown by `dx` on the left and right and by `dy` on the top and bottom.
constexpr PageRect Inflate(const PageRect& rect, std::int32_t dx, std::int32_t dy) {
    return {ClampToPageUnits(std::int64_t{rect.left} - dx),
            ClampToPageUnits(std::int64_t{rect.top} - dy),
            ClampToPageUnits(std::int64_t{rect.right} + dx),
            ClampToPageUnits(std::int64_t{rect.bottom} + dy)};
}

// True when no coordinate, nor the width or height, of `rect` reaches the ends of the
// page-unit range.
bool FitsPageUnits(const PageRect& rect);

// The smallest rectangle holding both; an empty operand contributes nothing, and the union of
// two empty rectangles is all zero. Inline: text extents unite a box per run.
constexpr PageRect Union(const PageRect& a, const PageRect& b) {
    if (a.IsEmpty()) {
        return b.IsEmpty() ? PageRect{} : b;
    }
    if (b.IsEmpty()) {
        return a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

} // namespace tarq
