/*
 * Works out a line's shown quantity and text on request.
 */
#include "page/quote_line.h"

#include <algorithm>

namespace tarq {

std::int64_t QuoteLine::Quantity() const {
    // Widened before adding so the sum cannot overflow; 2 picked with manual −5 gives 0.
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(picked_) + manual_);
}

std::string_view QuoteLine::Description() const {
    const ProductLine* line = part_->productLine;
    if (line == nullptr || line->displayName() == nullptr) {
        return {};
    }
    return line->displayName();
}

} // namespace tarq
