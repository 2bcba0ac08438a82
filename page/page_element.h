#pragma once

// The base of everything placed on a page. Elements are owned by their parent, by value or by
// owning pointer, and each container draws its own children explicitly.

#include "page/page_geometry.h"

namespace tarq {

class Renderer;

class PageElement {
public:
    virtual ~PageElement();

    // Draws the element with its own coordinates moved by `origin`. The base draws nothing.
    virtual void Draw(const PagePoint& origin, Renderer& renderer) const;

    // The bounding box relative to the origin the element is drawn at.
    const PageRect& Extent() const { return extent_; }
    void SetExtent(const PageRect& extent) { extent_ = extent; }

private:
    PageRect extent_;
};

} // namespace tarq
