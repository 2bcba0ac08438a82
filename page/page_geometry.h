#pragma once

// Points and rectangles in page units, with the rectangle rules the layouts rely on: a
// rectangle is empty when it has no width or no height, and an empty rectangle adds nothing to
// a union.

#include <cstdint>

namespace tarq {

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

    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
};

// `rect` moved by (dx, dy).
constexpr PageRect Offset(const PageRect& rect, std::int32_t dx, std::int32_t dy) {
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}
constexpr PageRect Offset(const PageRect& rect, const PagePoint& by) {
    return Offset(rect, by.x, by.y);
}

// `rect` grown by `dx` on the left and right and by `dy` on the top and bottom.
constexpr PageRect Inflate(const PageRect& rect, std::int32_t dx, std::int32_t dy) {
    return {rect.left - dx, rect.top - dy, rect.right + dx, rect.bottom + dy};
}

// The smallest rectangle holding both; an empty operand contributes nothing, and the union of
// two empty rectangles is all zero.
PageRect Union(const PageRect& a, const PageRect& b);

} // namespace tarq
