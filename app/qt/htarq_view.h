#pragma once

// The one view of the main window: a scroll area that draws the document's current page at
// one of six zoom levels and passes the pointer to the page, so the user can pick parts. The
// arrow keys walk the highlight over the listing's items and Space picks the highlighted one,
// exactly as a click would.

#include "app/document_observer.h"
#include "app/view_zoom.h"
#include "listing/listing_item_order.h"
#include "page/page_geometry.h"
#include "page/tracking_context.h"
#include "platform/qt/qt_font_cache.h"
#include "platform/qt/widgets/qt_ui_services.h"

#include <QAbstractScrollArea>
#include <QRegion>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QPainter;

namespace tarq {

class CHTARQDoc;
class Page;

class CHTARQView : public QAbstractScrollArea, public DocumentObserver {
    Q_OBJECT
public:
    // Observes `document` for as long as it lives; drawing problems are shown in Qt's message
    // boxes.
    explicit CHTARQView(CHTARQDoc& document, QWidget* parent = nullptr);
    // Drawing problems are shown through `ui`, which must outlive the view.
    CHTARQView(CHTARQDoc& document, UiServices& ui, QWidget* parent = nullptr);
    ~CHTARQView() override;

    // The first showing: scroll sizes, and the page at the current zoom when there is one.
    void OnInitialUpdate();

    int ZoomLevel() const { return zoomLevel_; }
    bool CanZoomIn() const;
    bool CanZoomOut() const;
    void ZoomIn();
    void ZoomOut();

    void OnDocumentUpdate(const DocumentUpdate& update) override;

    // The screen's resolutions at the current zoom, in pixels per inch.
    DeviceResolution Resolution() const { return {tracking_.ScaleX(), tracking_.ScaleY()}; }
    const ScrollSizes& Sizes() const { return sizes_; }
    DevicePoint ScrollPosition() const;
    // The client point where page point `point` is shown.
    QPoint ClientPointOf(const PagePoint& point) const;
    const TrackingContext& Tracking() const { return tracking_; }

signals:
    // The zoom level changed: the frame updates the zoom commands.
    void zoomChanged(int level);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Shows drawing problems through `ui`, or through `ownUi` when `ui` is null.
    CHTARQView(CHTARQDoc& document, std::unique_ptr<QtUiServices> ownUi, UiServices* ui,
               QWidget* parent);

    // Zoom level `level` for the page shown: the resolutions, the scroll sizes and a scroll
    // position that keeps the point at the window's centre where it is.
    void SetZoom(int level);
    void ApplyScrollRanges();
    DeviceSize ClientSize() const;
    // Draws the part of `page` under the client rectangle `rect`; what the renderer would
    // show in a message box goes to `problems`.
    void DrawPage(const Page& page, QPainter& painter, const QRect& rect, UiServices& problems);
    DeviceResolution LogicalResolution() const;

    // Repaints the client area over `area` (page units); without erasing, the page draws over
    // what is there.
    void Repaint(const PageRect& area, bool erase);
    // The pointer rectangle of the client point `client`, or of the page point `point`: one
    // device pixel, in page units.
    PageRect PointerAt(const QPoint& client) const;
    PageRect PointerAt(const PagePoint& point) const;
    // The pointer at `pointer` with the mouse key flags `keys`.
    void HandlePointer(const PageRect& pointer, std::uint32_t keys);
    void HandleLeave();
    // Forgets the highlight and the keyboard position: the page they were on is gone.
    void ResetTracking();
    int Track(int action);

    // Moves the highlight one item on; true when the key was the view's to take.
    bool StepHighlight(ItemStep step);
    void PickHighlighted();
    void ScrollToShow(const PageRect& area);
    void ShowDrawingProblems(std::vector<std::string> messages);

    CHTARQDoc& document_;
    std::unique_ptr<QtUiServices> ownUi_;
    UiServices& ui_;
    int zoomLevel_ = 0;
    TrackingContext tracking_{96, 96};
    ScrollSizes sizes_;
    // The page's fonts at the zoom levels shown so far, kept from paint to paint: a repaint
    // of one row would otherwise make its fonts anew. A few faces at six sizes.
    QtFontCache fonts_;
    // The page the tracking state belongs to.
    const Page* trackedPage_ = nullptr;
    // What was invalidated to be drawn over without erasing first.
    QRegion unerased_;
    // The keyboard's walk over the items of the listing shown, made on the first arrow key.
    std::optional<ListingItemOrder> itemOrder_;
    std::optional<std::size_t> keyboardItem_;
    // Drawing problems already shown for the page shown, so a repaint does not raise them
    // again and again; and whether a box is up now.
    std::set<std::string> shownProblems_;
    bool showingProblems_ = false;
};

} // namespace tarq
