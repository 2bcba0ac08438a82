// The screen view over the sample's first listing: zoom levels and their limits with the
// window's centre kept, the scroll sizes, picking a part with the mouse and the partial redraw
// it makes, the partial redraws of quote changes, the button held while moving off an item,
// leaving the window, the keyboard's walk over the items, and a new page forgetting the
// highlight.

#include "app/view_zoom.h"
#include "page/page_units.h"
#include "tests/app_qt/htarq_view_fixture.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <cstdlib>

namespace tarq::testing {
namespace {

using ViewZoomTest = ViewTest;
using ViewPointerTest = ViewTest;
using ViewKeyboardTest = ViewTest;

// The page point at the middle of the view's client area.
PagePoint CentreOfClient(const CHTARQView& view) {
    const DevicePoint scroll = view.ScrollPosition();
    const DeviceResolution resolution = view.Resolution();
    return {DeviceToPage(view.viewport()->width() / 2 + scroll.x, resolution.x),
            DeviceToPage(view.viewport()->height() / 2 + scroll.y, resolution.y)};
}

TEST_F(ViewZoomTest, ZoomsThroughTheSixLevelsAndStopsAtEachEnd) {
    ASSERT_EQ(view_->viewport()->logicalDpiX(), 96);
    QSignalSpy changes(view_.get(), &CHTARQView::zoomChanged);
    struct Level {
        int level;
        int dpi;
    };
    view_->ZoomOut();
    EXPECT_EQ(view_->ZoomLevel(), -1);
    EXPECT_EQ(view_->Resolution().x, 72);
    EXPECT_FALSE(view_->CanZoomOut());
    view_->ZoomOut();
    EXPECT_EQ(view_->ZoomLevel(), -1);
    view_->ZoomIn();
    for (const Level expected : {Level{1, 120}, Level{2, 150}, Level{3, 188}, Level{4, 234}}) {
        view_->ZoomIn();
        EXPECT_EQ(view_->ZoomLevel(), expected.level);
        EXPECT_EQ(view_->Resolution(), (DeviceResolution{expected.dpi, expected.dpi}));
    }
    EXPECT_FALSE(view_->CanZoomIn());
    EXPECT_TRUE(view_->CanZoomOut());
    view_->ZoomIn();
    EXPECT_EQ(view_->ZoomLevel(), 4);
    // -1, 0 and the four steps in; none for the refused steps at either end.
    EXPECT_EQ(changes.count(), 6);
}

TEST_F(ViewZoomTest, KeepsThePointAtTheWindowsCentreWhereItIs) {
    ShowView(300, 200);
    QScrollBar& horizontal = *view_->horizontalScrollBar();
    QScrollBar& vertical = *view_->verticalScrollBar();
    horizontal.setValue(horizontal.maximum() / 2);
    vertical.setValue(vertical.maximum() / 2);
    for (const bool in : {true, true, false, false, false}) {
        const PagePoint before = CentreOfClient(*view_);
        in ? view_->ZoomIn() : view_->ZoomOut();
        const PagePoint after = CentreOfClient(*view_);
        // Within the pixel the scroll position is rounded to.
        const std::int32_t pixel = DeviceToPage(1, view_->Resolution().x);
        EXPECT_LE(std::abs(after.x - before.x), pixel) << "level " << view_->ZoomLevel();
        EXPECT_LE(std::abs(after.y - before.y), pixel) << "level " << view_->ZoomLevel();
    }
}

TEST_F(ViewZoomTest, ScrollBarsSpanThePageWithItsRightMarginAtEveryLevel) {
    for (int level = 0; level <= 2; ++level) {
        const DeviceResolution resolution = view_->Resolution();
        const PageRect& extent = Listing().Extent();
        const int width = PageToDevice(extent.right + Points(4), resolution.x) + 1;
        const int height = PageToDevice(extent.bottom, resolution.y) + 1;
        const QScrollBar& horizontal = *view_->horizontalScrollBar();
        const QScrollBar& vertical = *view_->verticalScrollBar();
        EXPECT_EQ(horizontal.maximum(), std::max(0, width - view_->viewport()->width()));
        EXPECT_EQ(vertical.maximum(), std::max(0, height - view_->viewport()->height()));
        EXPECT_EQ(horizontal.pageStep(), width / 5);
        EXPECT_EQ(vertical.pageStep(), height / 5);
        EXPECT_EQ(horizontal.singleStep(), width / 40);
        EXPECT_EQ(vertical.singleStep(), height / 40);
        view_->ZoomIn();
    }
}

TEST_F(ViewPointerTest, PressAndReleaseOverAPartCellPutItOnTheQuoteWithAPartialRedraw) {
    const std::size_t row = FirstPickableFrontRow();
    const ListingRow& listingRow = *std::next(Listing().composer().frontRows().begin(), row);
    const PageRect cell = ItemRect(ListingSection::kFront, row, ListingItem::kLeft);
    const QPoint at = ClientPointOf(cell);
    const QRect cellOnScreen = ClientRectOf(cell);

    MoveTo(at);
    EXPECT_TRUE(view_->Tracking().highlight);
    EXPECT_EQ(listingRow.leftSelected, 1);
    const QRegion hovered = PaintedSinceLastCall();
    EXPECT_TRUE(hovered.boundingRect().contains(cellOnScreen));
    EXPECT_LT(hovered.boundingRect().height(), view_->viewport()->height() / 4);

    Press(at);
    EXPECT_EQ(listingRow.leftSelected, 2);
    EXPECT_TRUE(PaintedSinceLastCall().boundingRect().contains(cellOnScreen));

    Release(at);
    EXPECT_TRUE(listingRow.left.picked);
    EXPECT_EQ(PickedUnits(listingRow.left), 1);
    // The quote appeared under the listing: the page grew and the scroll range with it.
    EXPECT_EQ(view_->Sizes(), ScrollSizesOf(Listing().Extent(), view_->Resolution()));
    const QRegion released = PaintedSinceLastCall();
    EXPECT_TRUE(released.boundingRect().contains(cellOnScreen));
    // Nothing above the clicked row (the title) is drawn again, nor the rows between it and
    // the quote; the quote is.
    EXPECT_GE(released.boundingRect().top(), cellOnScreen.top() - 10);
    EXPECT_FALSE(
        released.intersects(ClientRectOf(ItemRect(ListingSection::kRear, 0, ListingItem::kLabel))));
    const Quote& quote = Listing().quote();
    EXPECT_TRUE(released.boundingRect().contains(
        ClientRectOf(Offset(quote.Extent(), Listing().QuotePosition()))));
    // Hovering again once the button is up: the cell is highlighted anew.
    EXPECT_TRUE(view_->Tracking().highlight);

    // A second click takes it off again.
    Press(at);
    Release(at);
    EXPECT_FALSE(listingRow.left.picked);
    EXPECT_EQ(PickedUnits(listingRow.left), 0);
}

TEST_F(ViewPointerTest, QuoteChangesRedrawTheChangedAreaAloneAndAGrownPageIsSizedFirst) {
    const std::size_t row = FirstPickableFrontRow();
    const PageRect cell = ItemRect(ListingSection::kFront, row, ListingItem::kLeft);
    const QPoint at = ClientPointOf(cell);
    MoveTo(at);
    Press(at);
    Release(at);
    MoveTo(QPoint(view_->viewport()->width() - 2, view_->viewport()->height() - 2));
    PaintedSinceLastCall();

    // A new discount re-prices the quote in place.
    dialogs_ = ScriptedDialogs({DiscountAnswer{true, "25"}});
    document_->Discount();
    const QRegion discounted = PaintedSinceLastCall();
    EXPECT_TRUE(discounted.boundingRect().contains(ClientRectOf(document_->ChangedArea())));
    EXPECT_FALSE(discounted.intersects(ClientRectOf(cell)));

    // Labour adds its lines: the page grows, and the scroll sizes follow before the redraw.
    const PageRect before = Listing().Extent();
    dialogs_ = ScriptedDialogs({LabourAnswer{true, "1.0", "$45.00"}});
    document_->Labour();
    ASSERT_GT(Listing().Extent().bottom, before.bottom);
    EXPECT_EQ(view_->Sizes(), ScrollSizesOf(Listing().Extent(), view_->Resolution()));
    const QRegion laboured = PaintedSinceLastCall();
    EXPECT_TRUE(laboured.boundingRect().contains(ClientRectOf(document_->ChangedArea())));
    EXPECT_FALSE(laboured.intersects(ClientRectOf(cell)));
}

TEST_F(ViewPointerTest, MovingOffWithTheButtonHeldCancelsAndHoversNothingUntilReleased) {
    const std::size_t row = FirstPickableFrontRow();
    const ListingRow& first = *std::next(Listing().composer().frontRows().begin(), row);
    const QPoint cell = ClientPointOf(ItemRect(ListingSection::kFront, row, ListingItem::kLeft));
    const QPoint label = ClientPointOf(ItemRect(ListingSection::kFront, row, ListingItem::kLabel));

    MoveTo(cell);
    Press(cell);
    MoveTo(label, Qt::LeftButton);
    EXPECT_FALSE(view_->Tracking().highlight);
    EXPECT_EQ(first.leftSelected, 0);
    EXPECT_EQ(first.labelSelected, 0);
    Release(label);
    EXPECT_FALSE(first.left.picked);
    EXPECT_TRUE(Listing().quote().IsEmpty());
    // The release itself hovers again: the label is highlighted now.
    EXPECT_TRUE(view_->Tracking().highlight);
    EXPECT_EQ(first.labelSelected, 1);
}

TEST_F(ViewPointerTest, LeavingTheWindowTakesTheHighlightOffAndRedrawsIt) {
    const std::size_t row = FirstPickableFrontRow();
    const ListingRow& first = *std::next(Listing().composer().frontRows().begin(), row);
    MoveTo(ClientPointOf(ItemRect(ListingSection::kFront, row, ListingItem::kLeft)));
    ASSERT_TRUE(view_->Tracking().highlight);
    PaintedSinceLastCall();

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view_->viewport(), &leave);
    EXPECT_FALSE(view_->Tracking().highlight);
    EXPECT_EQ(first.leftSelected, 0);
    EXPECT_FALSE(PaintedSinceLastCall().isEmpty());
}

TEST_F(ViewPointerTest, ANewPageForgetsTheHighlight) {
    const std::size_t row = FirstPickableFrontRow();
    MoveTo(ClientPointOf(ItemRect(ListingSection::kFront, row, ListingItem::kLeft)));
    ASSERT_TRUE(view_->Tracking().highlight);
    const ListingPresentation* before = document_->Presentation();

    const SelectionAnswer second{SelectionResult::kOk, 1};
    dialogs_ = ScriptedDialogs({CategoryButton::kPassengerCars, second, second, second, second});
    document_->Lookup(false);
    ASSERT_NE(document_->Presentation(), before);
    EXPECT_FALSE(view_->Tracking().highlight);
}

TEST_F(ViewKeyboardTest, ArrowsWalkTheItemsAndSpacePicksTheHighlightedOne) {
    ListingItemOrder order(Listing().composer(), {Points(4), Points(4)});
    ASSERT_GT(order.Size(), 2u);
    Key(Qt::Key_Down);
    EXPECT_TRUE(view_->Tracking().highlight);
    EXPECT_EQ(order.ItemAt(CentreOf(view_->Tracking().focusArea)), 0u);
    Key(Qt::Key_Right);
    EXPECT_EQ(order.ItemAt(CentreOf(view_->Tracking().focusArea)), 1u);
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    EXPECT_EQ(order.ItemAt(CentreOf(view_->Tracking().focusArea)), 0u) << "stays at the first";

    // Walk on to the first pickable cell and pick it with Space.
    const std::size_t row = FirstPickableFrontRow();
    const PageRect cell = ItemRect(ListingSection::kFront, row, ListingItem::kLeft);
    const std::optional<std::size_t> target = order.ItemAt(CentreOf(cell));
    ASSERT_TRUE(target.has_value());
    for (std::size_t step = 0; step < *target; ++step)
        Key(Qt::Key_Right);
    const ListingRow& listingRow = *std::next(Listing().composer().frontRows().begin(), row);
    EXPECT_EQ(listingRow.leftSelected, 1);
    Key(Qt::Key_Space);
    EXPECT_TRUE(listingRow.left.picked);
    EXPECT_EQ(PickedUnits(listingRow.left), 1);
}

TEST_F(ViewKeyboardTest, TheWalkGoesOnFromAnItemTheMouseHighlighted) {
    ListingItemOrder order(Listing().composer(), {Points(4), Points(4)});
    const std::size_t row = FirstPickableFrontRow();
    const PageRect cell = ItemRect(ListingSection::kFront, row, ListingItem::kLeft);
    const std::optional<std::size_t> item = order.ItemAt(CentreOf(cell));
    ASSERT_TRUE(item.has_value());
    ASSERT_LT(*item + 1, order.Size());
    MoveTo(ClientPointOf(cell));
    Key(Qt::Key_Right);
    EXPECT_EQ(order.ItemAt(CentreOf(view_->Tracking().focusArea)), *item + 1);
}

} // namespace
} // namespace tarq::testing
