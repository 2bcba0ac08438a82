#pragma once

// One laid-out line of a quote: the units of one part, its prices and its text.

#include "catalogue/part.h"
#include "page/text_element.h"

#include <cstdint>
#include <string_view>

namespace tarq {

class QuoteLine : public TextElement {
public:
    explicit QuoteLine(const Part& part) : part_(&part) {}

    const Part& GetPart() const { return *part_; }
    // Units picked in the listing.
    std::int32_t Picked() const { return picked_; }
    // The manual adjustment entered for the part; may be negative.
    std::int32_t Manual() const { return manual_; }
    // The quantity shown: picked + manual, 0 when that is negative.
    std::int64_t Quantity() const;
    // The unit price and the extended price of the last pricing, in cents.
    std::int32_t UnitPrice() const { return unitPrice_; }
    std::int64_t Extended() const { return extended_; }
    // The product line's display name, empty for a part without one.
    std::string_view Description() const;

private:
    friend class Quote;

    const Part* part_; // not owned
    std::int32_t picked_ = 0;
    std::int32_t manual_ = 0;
    std::int32_t unitPrice_ = 0;
    std::int64_t extended_ = 0;
};

} // namespace tarq
