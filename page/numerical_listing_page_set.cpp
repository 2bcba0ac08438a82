/*
 * Lays out either the disclaimer or one part's usages as text, frames it, draws it and splits it
 * into printed pages. Each Build replaces the state, laid rows and text, then derives the extent
 * from the new ink; Draw places frame and text from that extent. Paginate turns the records of the
 * last Build into row ranges, and BuildPrintedPages lays each range out afresh as a page set of
 * its own.
 */
#include "page/numerical_listing_page_set.h"

#include "page/page_units.h"
#include "page/renderer.h"

#include <algorithm>

namespace tarq {
namespace {

// The frame stands 4 pt from the origin and 3 pt from the ink on every side.
constexpr std::int32_t kFrameOffset = Points(4);
constexpr std::int32_t kInkMargin = Points(3);
constexpr std::int32_t kFrameLineWidth = Points(1) / 2;
constexpr std::int32_t kNoFill = -1;
constexpr PageColour kBlack = 0;

} // namespace

NumericalListingPageSet::~NumericalListingPageSet() = default;

void NumericalListingPageSet::Build() {
    state_ = NumericalPageState::kStartPage;
    part_ = nullptr;
    continued_ = false;
    rowCount_ = 0;
    laid_.clear();
    LayOutStartPage(text_);
    SetExtentAroundText();
}

void NumericalListingPageSet::Build(Catalog& catalog, const Part& part,
                                    std::span<const ListingDates> rows, bool continued) {
    state_ = NumericalPageState::kUsages;
    part_ = &part;
    continued_ = continued;
    rowCount_ = rows.size();
    laid_ = LayOutUsage(text_, catalog, part, rows, continued);
    SetExtentAroundText();
}

void NumericalListingPageSet::SetExtentAroundText() {
    // A text of thousands of rows may reach the end of the page-unit range: the frame is held
    // there with it rather than wrapping.
    const PageRect& ink = text_.Extent();
    // Right and bottom are coordinates, not sizes, so the frame's offset is added to the two
    // margins: ink 306 pt wide gives left 4 and right 316, a frame 312 pt wide.
    const std::int32_t frameToFrame = 2 * kInkMargin + kFrameOffset;
    SetExtent({kFrameOffset, kFrameOffset,
               ClampToPageUnits(std::int64_t{ink.Width()} + frameToFrame),
               ClampToPageUnits(std::int64_t{ink.Height()} + frameToFrame)});
}

void NumericalListingPageSet::Draw(const PagePoint& origin, Renderer& renderer) const {
    // The extent is still all zero here, so going on would draw an empty frame.
    if (state_ == NumericalPageState::kNeverBuilt)
        return;
    const PageRect frame = Offset(Extent(), origin);
    renderer.RenderRect(frame.left, frame.top, frame.right, frame.bottom, kNoFill, kFrameLineWidth,
                        kBlack);
    const PageRect& ink = text_.Extent();
    // Subtracting the ink's own corner cancels where the text lies around its first baseline.
    text_.Draw({ClampToPageUnits(std::int64_t{frame.left} + kInkMargin - ink.left),
                ClampToPageUnits(std::int64_t{frame.top} + kInkMargin - ink.top)},
               renderer);
}

std::vector<NumericalPageSlice>
NumericalListingPageSet::Paginate(std::int32_t availableHeight) const {
    if (state_ != NumericalPageState::kUsages)
        return {};
    return PaginateUsage(laid_, rowCount_, text_.Extent(), availableHeight);
}

std::vector<NumericalListingPageSet>
NumericalListingPageSet::BuildPrintedPages(Catalog& catalog, std::span<const ListingDates> rows,
                                           std::span<const NumericalPageSlice> slices) const {
    std::vector<NumericalListingPageSet> pages;
    if (part_ == nullptr)
        return pages;
    for (const NumericalPageSlice& slice : slices) {
        // Keeps subspan within its bounds. A slice starting exactly at the end still gives a page,
        // so a part without usages prints its header.
        if (slice.firstRow > rows.size())
            break;
        const std::size_t count = std::min(slice.rowCount, rows.size() - slice.firstRow);
        pages.emplace_back().Build(catalog, *part_, rows.subspan(slice.firstRow, count),
                                   slice.continued);
    }
    return pages;
}

} // namespace tarq
