/*
 * Paints the document's current page in a scrolling viewport and turns mouse and key input into
 * tracking actions on its listing. The scale kept in tracking_ converts between page units and
 * pixels for painting, scrolling and pointing alike, and SetZoom keeps it in step with the scroll
 * bars. Mouse and keyboard meet in HandlePointer, which moves the highlight and asks for repaints;
 * unerased_ carries to paintEvent which areas must not be cleared first. The document must outlive
 * the view, which is registered as its observer until destroyed.
 */
#include "app/qt/htarq_view.h"

#include "app/htarq_doc.h"
#include "listing/listing_item_rect.h"
#include "page/gdi_renderer.h"
#include "page/page_units.h"
#include "platform/qt/qt_device_context.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace tarq {
namespace {

// The left-button bit of the mouse key flags, the only one the pointer handling compares.
constexpr std::uint32_t kLeftButton = 0x0001;

// The presentation draws its listing this far in from the page's corner.
constexpr PagePoint kListingOrigin{Points(4), Points(4)};

const RgbColour kPaper = MakeRgb(255, 255, 255);

// Other buttons are dropped, so moving with the right button held counts as plain hovering.
std::uint32_t KeysOf(Qt::MouseButtons buttons) {
    return buttons.testFlag(Qt::LeftButton) ? kLeftButton : 0;
}

// A DeviceRect's right and bottom lie just past the area, while QRect takes a size: left 10 and
// right 30 give a width of 20, whose QRect::right() is 29.
QRect ToQRect(const DeviceRect& rect) {
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// Collects what the renderer would show in a message box, so that no modal box opens while
// the view paints; the view shows them once the paint is over.
class DrawingProblems : public UiServices {
public:
    // Answers at once, so the renderer carries on with the rest of the page.
    MessageAnswer ShowMessage(const std::string& text, MessageButtons, MessageIcon) override {
        messages.push_back(text);
        return MessageAnswer::kOk;
    }
    std::optional<FontChoice> ChooseFont() override { return std::nullopt; }
    std::optional<std::int32_t> AskQuantity(const std::string&, std::int32_t) override {
        return std::nullopt;
    }

    std::vector<std::string> messages;
};

} // namespace

CHTARQView::CHTARQView(CHTARQDoc& document, QWidget* parent)
    : CHTARQView(document, std::make_unique<QtUiServices>(), nullptr, parent) {}

CHTARQView::CHTARQView(CHTARQDoc& document, UiServices& ui, QWidget* parent)
    : CHTARQView(document, nullptr, &ui, parent) {}

// The public constructors pass exactly one of ownUi and ui. ownUi_ is declared before ui_ and so
// is initialised first, which lets ui_ refer to it.
CHTARQView::CHTARQView(CHTARQDoc& document, std::unique_ptr<QtUiServices> ownUi, UiServices* ui,
                       QWidget* parent)
    : QAbstractScrollArea(parent), document_(document), ownUi_(std::move(ownUi)),
      ui_(ui != nullptr ? *ui : *ownUi_) {
    // The view paints every pixel itself: erased areas white, the rest drawn over.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Without mouse tracking, move events would come only while a button is down and nothing would
    // highlight on hover.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    document_.AddObserver(*this);
}

CHTARQView::~CHTARQView() {
    document_.RemoveObserver(*this);
}

void CHTARQView::OnInitialUpdate() {
    // The one-pixel sizes make both scroll ranges empty, so SetZoom starts from position 0. With
    // no page, the scale still has to be set to the screen's real resolution.
    sizes_ = {{1, 1}, {1, 1}, {1, 1}};
    ApplyScrollRanges();
    if (document_.CurrentPage() != nullptr) {
        SetZoom(zoomLevel_);
        return;
    }
    const DeviceResolution logical = LogicalResolution();
    tracking_.SetScale(logical.x, logical.y);
}

bool CHTARQView::CanZoomIn() const {
    return tarq::CanZoomIn(zoomLevel_);
}
bool CHTARQView::CanZoomOut() const {
    return tarq::CanZoomOut(zoomLevel_);
}

// SetZoom moves the scroll bars but does not ask for a full repaint, so its callers add one where
// the whole view changes.
void CHTARQView::ZoomIn() {
    if (!CanZoomIn())
        return;
    SetZoom(zoomLevel_ + 1);
    viewport()->update();
}

void CHTARQView::ZoomOut() {
    if (!CanZoomOut())
        return;
    SetZoom(zoomLevel_ - 1);
    viewport()->update();
}

void CHTARQView::OnDocumentUpdate(const DocumentUpdate& update) {
    if (update.partial) {
        // Hint 2: the quote changed the page's size.
        if (update.hint == 2)
            SetZoom(zoomLevel_);
        // Comes after SetZoom, since the area is converted to pixels with the scale and scroll
        // position in force now.
        Repaint(document_.ChangedArea(), true);
        return;
    }
    // The highlight and the keyboard walk refer to the old page's items, so they must go before
    // the pointer is handled on the new one.
    if (document_.CurrentPage() != trackedPage_)
        ResetTracking();
    SetZoom(zoomLevel_);
    viewport()->update();
}

DevicePoint CHTARQView::ScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

QPoint CHTARQView::ClientPointOf(const PagePoint& point) const {
    const DevicePoint scroll = ScrollPosition();
    return QPoint(PageToDevice(point.x, tracking_.ScaleX()) - scroll.x,
                  PageToDevice(point.y, tracking_.ScaleY()) - scroll.y);
}

// Also called with the current level, to refresh the sizes after the page or its extent has
// changed. The old resolution is taken first because SetScale overwrites it, and the centre is
// worked out from both.
void CHTARQView::SetZoom(int level) {
    const DeviceResolution before = Resolution();
    const DeviceResolution after = ZoomedResolution(LogicalResolution(), level);
    const Page* page = document_.CurrentPage();
    sizes_ = page != nullptr ? ScrollSizesOf(page->Extent(), after)
                             : ScrollSizes{{1, 1}, {1, 1}, {1, 1}};
    const DevicePoint scroll =
        ScrollKeepingCentre(ScrollPosition(), ClientSize(), before, after, sizes_.total);
    tracking_.SetScale(after.x, after.y);
    // The ranges go before the values: a scroll bar clamps its value to its range, so the old
    // range could cut the new position short.
    ApplyScrollRanges();
    horizontalScrollBar()->setValue(scroll.x);
    verticalScrollBar()->setValue(scroll.y);
    // A mere refresh ends here, with no signal.
    if (level == zoomLevel_)
        return;
    zoomLevel_ = level;
    emit zoomChanged(level);
}

void CHTARQView::ApplyScrollRanges() {
    const DeviceSize client = ClientSize();
    QScrollBar& horizontal = *horizontalScrollBar();
    // A page 1000 pixels wide in a 600 pixel window scrolls from 0 to 400; one that fits gets an
    // empty range, not a negative one.
    horizontal.setRange(0, std::max(0, sizes_.total.width - client.width));
    horizontal.setPageStep(sizes_.page.width);
    horizontal.setSingleStep(sizes_.line.width);
    QScrollBar& vertical = *verticalScrollBar();
    vertical.setRange(0, std::max(0, sizes_.total.height - client.height));
    vertical.setPageStep(sizes_.page.height);
    vertical.setSingleStep(sizes_.line.height);
}

DeviceSize CHTARQView::ClientSize() const {
    return {viewport()->width(), viewport()->height()};
}

DeviceResolution CHTARQView::LogicalResolution() const {
    return {viewport()->logicalDpiX(), viewport()->logicalDpiY()};
}

void CHTARQView::paintEvent(QPaintEvent* event) {
    const QRegion region = event->region();
    // Everything to be painted is cleared to white except what Repaint marked as drawn over. The
    // marks for this region are then used up, so a later exposure of the same place is cleared as
    // usual.
    const QRegion erased = region - unerased_;
    unerased_ -= region;
    QPainter painter(viewport());
    for (const QRect& rect : erased)
        painter.fillRect(rect, Qt::white);
    const Page* page = document_.CurrentPage();
    if (page == nullptr)
        return;
    // Rectangle by rectangle: a highlight and the quote far below it are drawn without the
    // rows between them.
    DrawingProblems problems;
    for (const QRect& rect : region)
        DrawPage(*page, painter, rect, problems);
    // Merely queues the boxes, as the painter is still active here.
    if (!problems.messages.empty())
        ShowDrawingProblems(std::move(problems.messages));
}

void CHTARQView::DrawPage(const Page& page, QPainter& painter, const QRect& rect,
                          UiServices& problems) {
    painter.save();
    painter.setClipRect(rect);
    // The page is laid out on the device's own pixels, so that a 2× screen gets every
    // position and glyph at its full resolution; the painter maps them back to the logical
    // pixels that zoom and scrolling count in.
    const DeviceResolution logical = Resolution();
    // The scale comes from the rounded resolution, not from the ratio: 67 at a ratio of 1.5 rounds
    // to 101, and 101/67 maps the page back to exactly the 67 that pointing uses.
    const qreal ratio = viewport()->devicePixelRatioF();
    const DeviceResolution device{static_cast<int>(std::lround(logical.x * ratio)),
                                  static_cast<int>(std::lround(logical.y * ratio))};
    const qreal scaleX = static_cast<qreal>(device.x) / logical.x;
    const qreal scaleY = static_cast<qreal>(device.y) / logical.y;
    const DevicePoint scroll = ScrollPosition();
    // The shift comes before the scaling because the scroll position counts logical pixels; the
    // other way round it would shrink with the page.
    painter.translate(-scroll.x, -scroll.y);
    painter.scale(1 / scaleX, 1 / scaleY);

    // The rectangle grown by a pixel, so that items cut by its edges are drawn whole.
    const QRect band = rect.adjusted(-1, -1, 1, 1).translated(scroll.x, scroll.y);
    // QRect::right() is the last column inside, hence the + 1, and rounding goes outwards.
    // Unscrolled at scale 2, columns 10 to 19 grow to 9 to 20 and give 18 to 42. The painter's own
    // clip stays at the ungrown rectangle.
    const DeviceRect clip{static_cast<int>(std::floor(band.left() * scaleX)),
                          static_cast<int>(std::floor(band.top() * scaleY)),
                          static_cast<int>(std::ceil((band.right() + 1) * scaleX)),
                          static_cast<int>(std::ceil((band.bottom() + 1) * scaleY))};
    {
        // The block ends the renderer and the context before the painter is restored beneath them.
        QtDeviceContext context(painter, false, &fonts_);
        context.SetTextColour(MakeRgb(0, 0, 0));
        GdiRenderer renderer(device.x, device.y, context, kPaper, problems);
        renderer.SetClip(clip);
        page.Draw({0, 0}, renderer);
    }
    painter.restore();
}

void CHTARQView::ShowDrawingProblems(std::vector<std::string> messages) {
    // While a box is pending or up, every message is dropped without being recorded, so a later
    // paint can still raise it. Otherwise insert() reports whether the text is new for this page.
    std::erase_if(messages, [this](const std::string& text) {
        return showingProblems_ || !shownProblems_.insert(text).second;
    });
    if (messages.empty())
        return;
    // Set before queueing, so paints that come between now and the box are covered as well.
    showingProblems_ = true;
    // Queued, so the boxes open from the event loop after the paint has ended; with this as
    // context, the call is dropped if the view is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, messages] {
            for (const std::string& text : messages)
                ui_.ShowMessage(text, MessageButtons::kOk, MessageIcon::kNone);
            showingProblems_ = false;
        },
        Qt::QueuedConnection);
}

void CHTARQView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The ranges depend on the window's size, so a larger window may also pull the scroll position
    // back.
    ApplyScrollRanges();
}

void CHTARQView::scrollContentsBy(int dx, int dy) {
    // The marks are in client coordinates and must move with the pixels, or the next paint would
    // spare the wrong rows from clearing.
    unerased_.translate(dx, dy);
    viewport()->scroll(dx, dy);
}

void CHTARQView::Repaint(const PageRect& area, bool erase) {
    // For overlapping requests the latest decides: erasing removes an earlier mark, drawing over
    // adds one. The update itself is painted later.
    const QRect rect = ToQRect(RepaintRect(area, Resolution(), ScrollPosition()));
    if (erase)
        unerased_ -= rect;
    else
        unerased_ += rect;
    viewport()->update(rect);
}

// Both edges are converted from whole pixels, x and x + 1, so the rectangles of neighbouring
// pixels share an edge and leave no gap between them.
PageRect CHTARQView::PointerAt(const QPoint& client) const {
    const DevicePoint scroll = ScrollPosition();
    const int x = client.x() + scroll.x;
    const int y = client.y() + scroll.y;
    return {DeviceToPage(x, tracking_.ScaleX()), DeviceToPage(y, tracking_.ScaleY()),
            DeviceToPage(x + 1, tracking_.ScaleX()), DeviceToPage(y + 1, tracking_.ScaleY())};
}

// Starts at the page point itself, without the rounding that a trip through client pixels would
// bring.
PageRect CHTARQView::PointerAt(const PagePoint& point) const {
    return {point.x, point.y, point.x + DeviceToPage(1, tracking_.ScaleX()),
            point.y + DeviceToPage(1, tracking_.ScaleY())};
}

// The outcome is read from tracking_, not from the return value. Without a listing tracking_ stays
// as it was, so no highlight appears.
int CHTARQView::Track(int action) {
    ListingPresentation* listing = document_.Presentation();
    if (listing == nullptr)
        return -1;
    return listing->Track(tracking_, action);
}

// With a highlight up, a move inside its area with the button unchanged does nothing, a press
// draws the pressed look, a release picks, and leaving the area cancels. Release and leaving then
// clear the old highlight and go on to look for an item under the pointer, so after a click the
// item can light up again. The pointer is stored first because Track works from tracking_.
void CHTARQView::HandlePointer(const PageRect& pointer, std::uint32_t keys) {
    tracking_.SetVisible(pointer);
    const bool leftDown = (keys & kLeftButton) != 0;
    if (tracking_.highlight) {
        if (tracking_.IsVisible(tracking_.focusArea)) {
            if ((keys & kLeftButton) == (tracking_.buttonState & kLeftButton))
                return;
            tracking_.buttonState = keys;
            if (leftDown) {
                Track(kTrackButtonPressed);
                Repaint(tracking_.redrawArea, false);
                return;
            }
            Track(kTrackButtonReleased);
            // The pick changed the page's size: new scroll sizes.
            if (!tracking_.highlight)
                SetZoom(zoomLevel_);
            // The quote, when the page gives it apart from the redraw area.
            if (!tracking_.quoteArea.IsEmpty())
                Repaint(tracking_.quoteArea, true);
        } else {
            Track(kTrackCancelled);
        }
        // Reached after a release or a cancel. It follows any SetZoom above, so the area lands
        // where the page is now shown; clearing the flag lets the hover below report a fresh hit.
        Repaint(tracking_.redrawArea, true);
        tracking_.highlight = false;
    }
    // No hover while the button is held.
    if (leftDown)
        return;
    Track(kTrackPointerMoved);
    if (!tracking_.highlight)
        return;
    // Remembered so that the next event can tell a press or release from a mere move.
    tracking_.buttonState = keys;
    Repaint(tracking_.redrawArea, false);
}

// A leave event brings no position to test, so the highlight is cancelled outright and no new one
// is sought.
void CHTARQView::HandleLeave() {
    if (!tracking_.highlight)
        return;
    Track(kTrackCancelled);
    Repaint(tracking_.redrawArea, true);
    tracking_.highlight = false;
}

// Changes state without repainting; OnDocumentUpdate updates the whole viewport afterwards.
// Clearing shownProblems_ lets the new page report a problem the old one also had.
void CHTARQView::ResetTracking() {
    tracking_.highlight = false;
    tracking_.redrawArea = {};
    tracking_.focusArea = {};
    tracking_.buttonState = 0;
    itemOrder_.reset();
    keyboardItem_.reset();
    shownProblems_.clear();
    trackedPage_ = document_.CurrentPage();
}

bool CHTARQView::viewportEvent(QEvent* event) {
    // No move event follows once the pointer is outside, so this is what takes the highlight away.
    if (event->type() == QEvent::Leave)
        HandleLeave();
    return QAbstractScrollArea::viewportEvent(event);
}

void CHTARQView::mouseMoveEvent(QMouseEvent* event) {
    HandlePointer(PointerAt(event->position().toPoint()), KeysOf(event->buttons()));
}

void CHTARQView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    HandlePointer(PointerAt(event->position().toPoint()), KeysOf(event->buttons()));
}

void CHTARQView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    // In a release event buttons() no longer holds the released button, so the keys become 0 and
    // HandlePointer sees the change.
    HandlePointer(PointerAt(event->position().toPoint()), KeysOf(event->buttons()));
}

void CHTARQView::keyPressEvent(QKeyEvent* event) {
    bool taken = false;
    switch (event->key()) {
    case Qt::Key_Up:
        taken = StepHighlight(ItemStep::kUp);
        break;
    case Qt::Key_Down:
        taken = StepHighlight(ItemStep::kDown);
        break;
    case Qt::Key_Left:
        taken = StepHighlight(ItemStep::kLeft);
        break;
    case Qt::Key_Right:
        taken = StepHighlight(ItemStep::kRight);
        break;
    case Qt::Key_Space:
        // A held Space is still taken, so its repeats neither pick again nor reach the scroll
        // area.
        taken = document_.Presentation() != nullptr;
        if (taken && !event->isAutoRepeat())
            PickHighlighted();
        break;
    default:
        break;
    }
    if (!taken)
        QAbstractScrollArea::keyPressEvent(event);
}

// Without a listing the key is refused and the base class scrolls with it. At the end of the walk
// it is taken though nothing moves, so the page does not start to scroll instead.
bool CHTARQView::StepHighlight(ItemStep step) {
    ListingPresentation* listing = document_.Presentation();
    if (listing == nullptr)
        return false;
    if (!itemOrder_)
        itemOrder_.emplace(listing->composer(), kListingOrigin);
    // A highlight made with the mouse is where the walk goes on from.
    if (tracking_.highlight)
        keyboardItem_ = itemOrder_->ItemAt(CentreOf(tracking_.focusArea));
    const std::optional<std::size_t> next = itemOrder_->Step(keyboardItem_, step);
    if (!next)
        return true;
    keyboardItem_ = next;
    const PageRect& item = itemOrder_->Rect(*next);
    // Scrolls first, because HandlePointer converts its repaint areas with the scroll position at
    // that moment. Passing no keys makes the step a hover, the same path the mouse takes.
    ScrollToShow(item);
    HandlePointer(PointerAt(CentreOf(item)), 0);
    return true;
}

void CHTARQView::PickHighlighted() {
    if (!tracking_.highlight)
        return;
    // A copy, since HandlePointer stores the pointer anew. The first call is the press and the
    // second the release, which does the picking; both use one spot so the highlight is not left
    // in between.
    const PageRect pointer = tracking_.Visible();
    HandlePointer(pointer, kLeftButton);
    HandlePointer(pointer, 0);
}

// Moves each bar by just the part that sticks out: an item ending at row 620 in a window whose
// last row is 599 scrolls by 21, and one in full view leaves the bars alone.
void CHTARQView::ScrollToShow(const PageRect& area) {
    const QRect shown = ToQRect(RepaintRect(area, Resolution(), ScrollPosition()));
    const QRect client = viewport()->rect();
    QScrollBar& horizontal = *horizontalScrollBar();
    if (shown.right() > client.right())
        horizontal.setValue(horizontal.value() + shown.right() - client.right());
    if (shown.left() < client.left())
        horizontal.setValue(horizontal.value() + shown.left() - client.left());
    QScrollBar& vertical = *verticalScrollBar();
    if (shown.bottom() > client.bottom())
        vertical.setValue(vertical.value() + shown.bottom() - client.bottom());
    if (shown.top() < client.top())
        vertical.setValue(vertical.value() + shown.top() - client.top());
}

} // namespace tarq
