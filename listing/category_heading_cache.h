#pragma once

// The process-wide labels of part rows by category ("KELVRA", "LUMIVAL", ...), each laid out
// the first time a row of its category needs it and kept for the rest of the run.

#include "listing/row_heading.h"
#include "page/text_element.h"

#include <array>
#include <cstdint>
#include <memory>

namespace tarq {

class CategoryHeadingCache {
public:
    static constexpr std::int32_t kCategoryCount = 15;

    static CategoryHeadingCache& Instance();

    // The heading of `category` (0 to 14), laid out on first use.
    const TextElement& Heading(std::int32_t category);

    // Slot 15: the kit section heading "FENDRA" of the unit heading table.
    RowHeading& KitSectionHeading();

private:
    CategoryHeadingCache() = default;

    std::array<std::unique_ptr<TextElement>, kCategoryCount> headings_;
};

// Lays out every process-wide heading a listing can use (the category headings and those of
// the unit heading table), each as the first listing to use it would, so that threads
// composing listings side by side only read them.
void LayOutSharedHeadings();

} // namespace tarq
