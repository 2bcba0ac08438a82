#include "page/text_element.h"

#include "page/fonts.h"
#include "page/page_units.h"
#include "page/renderer.h"
#include "page/styled_text.h"

#include <algorithm>
#include <cstdint>

namespace tarq {

namespace {

PageRect ToPageRect(const InkBox& box) {
    return {box.left, box.top, box.right, box.bottom};
}

// The ink of one run in design units, relative to its first character's origin: the union of
// its glyphs' ink boxes, each moved by its offset and held in page units, as Union takes them
// one after the other. That union of the boxes with ink does not depend on their order, so it
// is taken without a branch per glyph. Offsets are never negative, so a moved box can only
// pass the top of the range: it has ink when its left edge lies below the top and left of its
// right edge, and only the right edge of the union needs holding in range, once at the end.
// Without any ink, a one-character run keeps its glyph's box as it is, and a longer run has
// none at all (Union of two empty rectangles).
PageRect RunInk(const FontMetrics& metrics, std::uint8_t first, const std::uint32_t* further,
                int count) {
    const PageRect firstBox = ToPageRect(metrics.inkBoxes[first]);
    if (count == 0) {
        return firstBox;
    }
    bool inked = !firstBox.IsEmpty();
    std::int64_t left = inked ? firstBox.left : kMostPageUnit;
    std::int32_t top = inked ? firstBox.top : static_cast<std::int32_t>(kMostPageUnit);
    std::int64_t right = inked ? firstBox.right : kLeastPageUnit;
    std::int32_t bottom = inked ? firstBox.bottom : static_cast<std::int32_t>(kLeastPageUnit);
    for (int i = 0; i < count; ++i) {
        const InkBox& box = metrics.inkBoxes[CharCode(further[i])];
        const std::int64_t offset = CharOffset(further[i]);
        const std::int64_t boxLeft = box.left + offset;
        const std::int64_t boxRight = box.right + offset;
        const bool hasInk = boxLeft < kMostPageUnit && boxLeft < boxRight && box.top < box.bottom;
        inked = inked || hasInk;
        left = hasInk ? std::min(left, boxLeft) : left;
        top = hasInk ? std::min(top, box.top) : top;
        right = hasInk ? std::max(right, boxRight) : right;
        bottom = hasInk ? std::max(bottom, box.bottom) : bottom;
    }
    return inked ? PageRect{static_cast<std::int32_t>(left), top, ClampToPageUnits(right), bottom}
                 : PageRect{};
}

// Design units to page units at `size` page units per design unit, narrowed or widened by a
// horizontal scale in ten-thousandths.
std::int32_t Scale(std::int32_t units, std::int32_t size, std::uint32_t scale) {
    const std::int64_t page = std::int64_t{units} * size;
    if (scale == kNormalTextScale) {
        return ClampToPageUnits(page);
    }
    return ClampToPageUnits(MulDiv(page, static_cast<std::int32_t>(scale),
                                   static_cast<std::int32_t>(kNormalTextScale)));
}

// The extent of a text that could not be laid out in page units: it fits no page.
constexpr PageRect kOverflowedExtent{
    static_cast<std::int32_t>(kLeastPageUnit), static_cast<std::int32_t>(kLeastPageUnit),
    static_cast<std::int32_t>(kMostPageUnit), static_cast<std::int32_t>(kMostPageUnit)};

} // namespace

PageRect RunTextExtent(const std::uint32_t* text) {
    if (!text) {
        return {};
    }
    PageRect extent;
    bool firstRun = true;
    std::uint32_t scale = kNormalTextScale;
    std::int32_t y = 0;
    const std::uint32_t* word = text;
    for (;;) {
        const std::uint32_t header = *word++;
        if (IsControlWord(header)) {
            if (header & kControlEnd) {
                break;
            }
            scale = ControlScale(header);
            continue;
        }
        const FontEntry& entry = GetFontEntry(RunFont(header));
        const FontMetrics& metrics = *entry.metrics;
        const std::int32_t x = (header & kRunHasX) ? static_cast<std::int32_t>(*word++) : 0;
        if (header & kRunHasY) {
            y = static_cast<std::int32_t>(*word++);
        }
        const int further = RunFurtherCount(header);
        const PageRect ink = RunInk(metrics, RunFirstChar(header), word, further);
        word += further;
        const PageRect box{Scale(ink.left, entry.horizontalSize, scale),
                           Scale(ink.top, entry.verticalSize, kNormalTextScale),
                           Scale(ink.right, entry.horizontalSize, scale),
                           Scale(ink.bottom, entry.verticalSize, kNormalTextScale)};
        // The first run's box is taken as it is, so a text of one inkless run keeps its
        // position; later boxes are united with it, an empty one adding nothing.
        extent = firstRun ? Offset(box, x, y) : Union(extent, Offset(box, x, y));
        firstRun = false;
        if (header & kRunLast) {
            break;
        }
    }
    return extent;
}

void TextElement::SetText(StyledText& block) {
    text_ = RunText();
    if (!block.IsAtLineStart()) {
        block.NewLine(1);
    }
    const bool overflowed = block.HasOverflowed();
    text_ = block.Finalize();
    SetExtent(overflowed ? kOverflowedExtent : RunTextExtent(text_.Words()));
}

void TextElement::ClearText() {
    text_ = RunText();
    SetExtent({});
}

void TextElement::Draw(const PagePoint& origin, Renderer& renderer) const {
    if (!text_) {
        return;
    }
    if (!renderer.IsVisible(Offset(Extent(), origin))) {
        return;
    }
    renderer.DrawRuns(origin.x, origin.y, text_.Words());
}

} // namespace tarq
