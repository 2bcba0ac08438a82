/*
 * Lays out category headings on demand and keeps them in a single shared cache, where an empty
 * slot means not laid out yet. Slots are filled without a lock, so the shared headings must be
 * laid out before threads start composing.
 */
#include "listing/category_heading_cache.h"

#include "catalogue/product_line.h"
#include "listing/unit_heading_table.h"
#include "page/page_units.h"
#include "page/styled_text.h"

namespace tarq {

namespace {

constexpr int kBoldFont = 3;

} // namespace

CategoryHeadingCache& CategoryHeadingCache::Instance() {
    static CategoryHeadingCache cache;
    return cache;
}

// The category indexes both arrays unchecked, so it must be in range. The returned reference stays
// valid, since a filled slot is never replaced.
const TextElement& CategoryHeadingCache::Heading(std::int32_t category) {
    std::unique_ptr<TextElement>& heading = headings_[static_cast<std::size_t>(category)];
    if (heading)
        return *heading;
    heading = std::make_unique<TextElement>();
    StyledText block(kBoldFont, Points(11), Points(800));
    block.AppendTokens(categoryNames[static_cast<std::size_t>(category)]);
    block.AlignTab('c', 0);
    heading->SetText(block);
    return *heading;
}

RowHeading& CategoryHeadingCache::KitSectionHeading() {
    return UnitHeadingTable::Instance().KitSectionHeading();
}

void LayOutSharedHeadings() {
    CategoryHeadingCache& categories = CategoryHeadingCache::Instance();
    // Called only to fill the slots; the returned headings are not needed.
    for (std::int32_t category = 0; category < CategoryHeadingCache::kCategoryCount; ++category)
        categories.Heading(category);
    UnitHeadingTable::Instance().LayOutEveryEntry();
}

} // namespace tarq
