#pragma once

// How the document tells its views what changed: a full redraw after a new page, or a partial
// redraw of the document's changed area after a quote change.

namespace tarq {

struct DocumentUpdate {
    // 0 for a full redraw; for a partial one the page's update code: 1 redraw the changed
    // area, 2 the page's size changed too.
    int hint = 0;
    // Only the document's changed area needs redrawing.
    bool partial = false;
    friend bool operator==(const DocumentUpdate&, const DocumentUpdate&) = default;
};

class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    virtual void OnDocumentUpdate(const DocumentUpdate& update) = 0;
};

} // namespace tarq
