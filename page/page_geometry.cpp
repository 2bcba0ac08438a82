#include "page/page_geometry.h"

#include <algorithm>

namespace tarq {

bool FitsPageUnits(const PageRect& rect) {
    return FitsPageUnits(rect.left) && FitsPageUnits(rect.top) && FitsPageUnits(rect.right) &&
           FitsPageUnits(rect.bottom) && FitsPageUnits(std::int64_t{rect.right} - rect.left) &&
           FitsPageUnits(std::int64_t{rect.bottom} - rect.top);
}

PageRect Union(const PageRect& a, const PageRect& b) {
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
