#pragma once

// The one view of the main window: a scroll area that draws the document's current page at
// one of six zoom levels and passes the pointer to the page, so the user can pick parts.

#include "app/document_observer.h"

#include <QAbstractScrollArea>

namespace tarq {

class CHTARQDoc;

class CHTARQView : public QAbstractScrollArea, public DocumentObserver {
    Q_OBJECT
public:
    // Observes `document` for as long as it lives.
    explicit CHTARQView(CHTARQDoc& document, QWidget* parent = nullptr);
    ~CHTARQView() override;

    // The first showing: scroll sizes, and the page at the current zoom when there is one.
    void OnInitialUpdate();

    int ZoomLevel() const { return zoomLevel_; }
    bool CanZoomIn() const;
    bool CanZoomOut() const;
    void ZoomIn();
    void ZoomOut();

    void OnDocumentUpdate(const DocumentUpdate& update) override;

signals:
    // The zoom level changed: the frame updates the zoom commands.
    void zoomChanged(int level);

private:
    void SetZoom(int level);

    CHTARQDoc& document_;
    int zoomLevel_ = 0;
};

} // namespace tarq
