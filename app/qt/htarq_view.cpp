#include "app/qt/htarq_view.h"

#include "app/htarq_doc.h"
#include "app/view_zoom.h"

namespace tarq {

CHTARQView::CHTARQView(CHTARQDoc& document, QWidget* parent)
    : QAbstractScrollArea(parent), document_(document) {
    document_.AddObserver(*this);
}

CHTARQView::~CHTARQView() {
    document_.RemoveObserver(*this);
}

void CHTARQView::OnInitialUpdate() {
    SetZoom(zoomLevel_);
}

bool CHTARQView::CanZoomIn() const {
    return tarq::CanZoomIn(zoomLevel_);
}
bool CHTARQView::CanZoomOut() const {
    return tarq::CanZoomOut(zoomLevel_);
}

void CHTARQView::ZoomIn() {
    if (CanZoomIn())
        SetZoom(zoomLevel_ + 1);
}

void CHTARQView::ZoomOut() {
    if (CanZoomOut())
        SetZoom(zoomLevel_ - 1);
}

void CHTARQView::OnDocumentUpdate(const DocumentUpdate&) {
    viewport()->update();
}

void CHTARQView::SetZoom(int level) {
    zoomLevel_ = level;
    viewport()->update();
    emit zoomChanged(level);
}

} // namespace tarq
