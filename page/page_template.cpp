#include "page/page_template.h"

#include "page/page_units.h"
#include "page/styled_text.h"

#include <cstdint>

namespace tarq {
namespace {

// Arial Bold 9 pt, 9 pt between the two lines of each pair; the block never wraps.
constexpr int kLabelFont = 11;
constexpr std::int32_t kLabelLeading = Points(9);

constexpr PageRect kPlaceholderExtent{-Points(18), -Points(36), Points(18), Points(36)};

// One line of labels: `left` ending at -half, `right` starting at half.
void AppendLabelPair(StyledText& block, std::string_view left, std::string_view right,
                     std::int32_t half) {
    block.AppendChars(left);
    block.AlignTab('l', -half);
    block.SetPosition(StyledText::kPositionAbsoluteX, half, 0);
    block.AppendChars(right);
    block.NewLine(1);
}

} // namespace

PageTemplate::PageTemplate() {
    art_.SetBounds(kPlaceholderExtent, PagePoint{});
}

void PageTemplate::ShowLabels(bool show) {
    if (!show) {
        art_.SetExtent(PageRect{});
        labels_.SetExtent(PageRect{});
        SetExtent(PageRect{});
        return;
    }
    if (!labels_.HasText())
        BuildLabels();
    SetExtent(Union(art_.Extent(), labels_.Extent()));
}

void PageTemplate::BuildLabels() {
    const PageRect& art = art_.Extent();
    // The upper pair stands about three eighths of the art's height above its centre, the
    // lower pair as far below; each word just outside the art's left or right edge. The
    // product is taken in 64 bits: a drawing may be tall enough to overflow three times its
    // height.
    const auto h = static_cast<std::int32_t>(std::int64_t{art.Height()} * 3 / 8);
    const std::int32_t half = (art.Width() >> 1) + Points(3);

    StyledText block(kLabelFont, kLabelLeading, 0);
    block.SetPosition(StyledText::kPositionAbsoluteY, 0, -h - Points(1));
    AppendLabelPair(block, "Front", "Front", half);
    AppendLabelPair(block, "Left", "Right", half);
    block.SetPosition(StyledText::kPositionAbsoluteY, 0, h - Points(1));
    AppendLabelPair(block, "Rear", "Rear", half);
    AppendLabelPair(block, "Left", "Right", half);
    labels_.SetText(block);
}

void PageTemplate::Draw(const PagePoint& origin, Renderer& renderer) const {
    if (Extent().IsEmpty())
        return;
    art_.Draw(origin, renderer);
    labels_.Draw(origin, renderer);
}

} // namespace tarq
