#pragma once

// The base of every page source that the view shows and prints: it draws itself, answers quote
// changes with the area to redraw and follows the mouse.

#include "page/page_element.h"

namespace tarq {

class TrackingContext;

// Mouse actions passed to Page::Track.
enum PageTrackAction : int {
    kTrackPointerMoved = 0,
    kTrackCancelled = 1,
    kTrackButtonPressed = 2,
    kTrackButtonReleased = 3,
};

class Page : public PageElement {
public:
    // Applies a quote change (hint 1 currency, 2 discount, 3 labour, 4 manual quantity) and
    // returns the update code: 0 nothing to redraw, 1 redraw `changedArea`, 2 the size changed
    // too, anything else a full redraw. The base has nothing to change and returns 0.
    virtual int ApplyQuoteChange(int hint, PageRect& changedArea);

    // Follows the mouse: `action` is a PageTrackAction. Returns the hit result of the page
    // (below 0 when nothing is hit). The base tracks nothing and returns −1.
    virtual int Track(TrackingContext& context, int action);
};

} // namespace tarq
