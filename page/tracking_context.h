#pragma once

// What the mouse is over, handed to the current page on every mouse event. Its visible
// rectangle is the pointer (one device pixel, in page units), so a page hit-tests with
// IsVisible; the page sets the highlight flag and the two areas.

#include "page/page_geometry.h"
#include "page/page_viewport.h"

#include <cstdint>

namespace tarq {

class TrackingContext : public PageViewport {
public:
    using PageViewport::PageViewport;

    // True while the pointer is over a pickable item that the page has highlighted.
    bool highlight = false;
    // What must be repainted when the highlight changes (the highlight rectangle).
    PageRect redrawArea;
    // The pointer counts as still on the item while it lies in this area (the item
    // rectangle).
    PageRect focusArea;
    // Set by a release that changed the quote while nothing outside the redraw area changed
    // in the listing: the quote's texts that changed or moved, where they stood and stand
    // now, to repaint besides the redraw area. Empty otherwise.
    PageRect quoteArea;
    // The mouse key flags at the last change; only the left-button bit is compared.
    std::uint32_t buttonState = 0;
};

} // namespace tarq
