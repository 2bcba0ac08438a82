#pragma once

// One finished block of styled text. Copies share the run text; the extent is the union of the
// ink boxes of all glyphs relative to the text origin (the left end of the first baseline), so
// its top is the highest ink and its right edge the rightmost ink, not an advance.

#include "page/page_element.h"
#include "page/run_text.h"

namespace tarq {

class StyledText;

class TextElement : public PageElement {
public:
    // Replaces the text with the block's, ending the block's open line first, and recomputes
    // the extent; a block that overflowed page units gets an extent spanning all of them, so
    // that it fits no page. The block is reset for reuse.
    void SetText(StyledText& block);
    // Drops the text; the extent becomes empty.
    void ClearText();

    // Draws the text at `origin` when its extent there is visible to the renderer.
    void Draw(const PagePoint& origin, Renderer& renderer) const override;

    bool HasText() const { return static_cast<bool>(text_); }
    const RunText& Text() const { return text_; }

private:
    RunText text_;
};

// The union of the ink boxes of every glyph of `text` (control words included), relative to
// its origin, from the current font table; all zero for a null text.
PageRect RunTextExtent(const std::uint32_t* text);

} // namespace tarq
