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

// Adds a glyph's ink box, `offset` design units along the run, to the ink of the run so far,
// as Union does, without building the moved box first: an empty box adds nothing, and an empty
// box joined to empty ink leaves none at all.
void AddGlyphInk(PageRect& ink, const InkBox& box, std::int32_t offset) {
    const std::int32_t left = ClampToPageUnits(std::int64_t{box.left} + offset);
    const std::int32_t right = ClampToPageUnits(std::int64_t{box.right} + offset);
    if (right <= left || box.bottom <= box.top) {
        if (ink.IsEmpty()) {
            ink = {};
        }
        return;
    }
    if (ink.IsEmpty()) {
        ink = {left, box.top, right, box.bottom};
        return;
    }
    ink.left = std::min(ink.left, left);
    ink.top = std::min(ink.top, box.top);
    ink.right = std::max(ink.right, right);
    ink.bottom = std::max(ink.bottom, box.bottom);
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
        PageRect ink = ToPageRect(metrics.inkBoxes[RunFirstChar(header)]);
        const int further = RunFurtherCount(header);
        for (int i = 0; i < further; ++i) {
            AddGlyphInk(ink, metrics.inkBoxes[CharCode(word[i])],
                        static_cast<std::int32_t>(CharOffset(word[i])));
        }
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
