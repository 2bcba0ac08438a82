#pragma once

// The element a vehicle listing draws between its front and its rear section: for ride-control
// listings the chassis art flanked by the position labels "Front", "Rear", "Left" and "Right";
// for the other listings an empty element of no height. The document owns its templates;
// listings only point at them.

#include "page/art_drawing.h"
#include "page/page_element.h"
#include "page/text_element.h"

namespace tarq {

class PageTemplate : public PageElement {
public:
    // An empty extent, no labels, and the art's placeholder extent (36 pt by 72 pt around
    // its centre) until a drawing is read into it.
    PageTemplate();

    // With true: builds the labels around the art's current extent (once; later calls keep
    // them) and makes the extent the union of art and labels. With false: empties the art's
    // and the labels' extent, so the template neither draws nor takes any height.
    void ShowLabels(bool show);

    // The art and then the labels, both at `origin`; nothing while the extent is empty.
    void Draw(const PagePoint& origin, Renderer& renderer) const override;

    // The chassis art; the art reader fills it before ShowLabels(true).
    ArtDrawing& Art() { return art_; }
    const ArtDrawing& Art() const { return art_; }
    const TextElement& Labels() const { return labels_; }

private:
    void BuildLabels();

    TextElement labels_;
    ArtDrawing art_;
};

} // namespace tarq
