/*
 * Builds the suite's catalog once and a fresh document and view for each test. SetUpTestSuite
 * loads the fonts, compiles the sample sources into a data file in a scratch folder and opens a
 * catalog on it, which the tests then share. ShowView runs the wizard on scripted answers, shows
 * the view and throws away the paints of that first showing, so a test sees only the paints it
 * causes. The mouse helpers send events straight to the viewport, and PaintedSinceLastCall
 * collects what they made the view repaint.
 */
#include "cli/listing_fonts.h"
#include "cli/source_dir.h"
#include "page/page_units.h"
#include "platform/qt/qt_bundled_fonts.h"
#include "tests/app_qt/htarq_view_fixture.h"
#include "tests/cli/scratch_files.h"

#include <QMouseEvent>
#include <QTest>

namespace tarq::testing {

namespace fs = std::filesystem;

// Where the listing page draws its listing.
constexpr PagePoint kListingOrigin{Points(4), Points(4)};

class ViewTest::PaintRecorder : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        // The base class answers false, so the paint still reaches the viewport after it is noted.
        return QObject::eventFilter(watched, event);
    }
    QRegion painted;
};

ViewTest::ViewTest() = default;
ViewTest::~ViewTest() = default;

void ViewTest::SetUpTestSuite() {
    // An application that already exists is reused and application_ stays null, so
    // TearDownTestSuite deletes only one made here. The arguments are static because QApplication
    // keeps referring to them.
    if (QApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "tarq_app_qt_tests";
        static char* argv[] = {name, nullptr};
        application_ = new QApplication(argc, argv);
    }
    std::string reason;
    ASSERT_TRUE(cli::LoadListingFonts(reason)) << reason;
    ASSERT_TRUE(BundledFontsReady(reason)) << reason;

    CatalogSource source;
    std::vector<std::string> warnings;
    ASSERT_TRUE(
        cli::ReadSourceDirectory(cli::testing::SampleSourceDirectory(), source, warnings, reason))
        << reason;
    folder_ = cli::testing::MakeScratchDirectory("tarq_view_suite");
    file_ = std::make_unique<DataFile>();
    file_->path = (folder_ / "HTARQ.x87").string();
    // The file must be complete before the stream opens it; the character source then reads from
    // the stream, and the catalog from the source.
    cli::testing::WriteFile(file_->path, BuildCatalogFile(source));
    file_->stream.open(file_->path, std::ios::binary);
    file_->source = std::make_unique<StreamCharSource>(file_->stream);
    file_->catalog = std::make_unique<Catalog>(file_->source.get(), &file_->diagnostics);
    ASSERT_TRUE(file_->catalog->Load()) << file_->diagnostics.str();
}

void ViewTest::TearDownTestSuite() {
    // Closes the stream before its folder is removed, since some platforms refuse to delete an
    // open file.
    file_.reset();
    fs::remove_all(folder_);
    delete application_;
    application_ = nullptr;
}

void ViewTest::SetUp() {
    ShowView(900, 700);
}

void ViewTest::ShowView(int width, int height) {
    // The view was built over the document, so it goes first, here and in TearDown.
    view_.reset();
    document_.reset();
    store_.Put("rates", "discount", 10);
    document_ = std::make_unique<CHTARQDoc>(*file_, CHTARQDoc::Services{dialogs_, ui_, store_});
    document_->SetLookupSession(std::make_unique<HTARQlookup>(*file_->catalog));
    view_ = std::make_unique<CHTARQView>(*document_, viewUi_);
    view_->resize(width, height);
    view_->OnInitialUpdate();
    // The first make, model, years and listing wherever the wizard asks.
    const SelectionAnswer first{SelectionResult::kOk, 0};
    // Assigned into the existing member, so the document built above and the new script share one
    // object. The answers must be in place before OnNewDocument asks for them.
    dialogs_ = ScriptedDialogs({CategoryButton::kPassengerCars, first, first, first, first});
    ASSERT_TRUE(document_->OnNewDocument());
    ASSERT_NE(document_->Presentation(), nullptr) << file_->diagnostics.str();
    recorder_ = std::make_unique<PaintRecorder>();
    view_->viewport()->installEventFilter(recorder_.get());
    view_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
    PaintedSinceLastCall();
}

void ViewTest::TearDown() {
    view_.reset();
    document_.reset();
    recorder_.reset();
}

QRegion ViewTest::PaintedSinceLastCall() {
    // Paints are queued, so they must be delivered before the region is read; clearing it
    // afterwards starts the next count from nothing.
    QApplication::processEvents();
    const QRegion painted = recorder_->painted;
    recorder_->painted = {};
    return painted;
}

std::size_t ViewTest::FirstPickableFrontRow() const {
    std::size_t index = 0;
    for (const ListingRow& row : Listing().composer().frontRows()) {
        // HasPart comes first because an empty cell has no part to look into.
        if (row.left.HasPart() && row.left.part->generic == 0)
            return index;
        ++index;
    }
    ADD_FAILURE() << "the listing has no pickable front cell";
    return 0;
}

PageRect ViewTest::ItemRect(ListingSection section, std::size_t row, ListingItem item) const {
    const std::optional<PageRect> rect =
        DrawnItemRect(Listing().composer(), kListingOrigin, section, row, item);
    EXPECT_TRUE(rect.has_value());
    return rect.value_or(PageRect{});
}

QPoint ViewTest::ClientPointOf(const PageRect& item) const {
    return view_->ClientPointOf(CentreOf(item));
}

QRect ViewTest::ClientRectOf(const PageRect& item) const {
    // QRect counts both corners as inside: client x from 10 to 30 gives a width of 21, not 20.
    return QRect(view_->ClientPointOf({item.left, item.top}),
                 view_->ClientPointOf({item.right, item.bottom}));
}

namespace {

void SendMouse(QWidget& viewport, QEvent::Type type, const QPoint& point, Qt::MouseButton button,
               Qt::MouseButtons held) {
    // The held buttons are those after the event, as Qt reports them: a press includes the left
    // button, a release no longer does, and a move names no button of its own.
    QMouseEvent event(type, QPointF(point), viewport.mapToGlobal(QPointF(point)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&viewport, &event);
}

} // namespace

void ViewTest::MoveTo(const QPoint& point, Qt::MouseButtons held) {
    SendMouse(*view_->viewport(), QEvent::MouseMove, point, Qt::NoButton, held);
}

void ViewTest::Press(const QPoint& point) {
    SendMouse(*view_->viewport(), QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
}

void ViewTest::Release(const QPoint& point) {
    SendMouse(*view_->viewport(), QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
}

void ViewTest::Key(Qt::Key key) {
    QTest::keyClick(view_.get(), key);
}

std::int32_t ViewTest::PickedUnits(const ListingCell& cell) const {
    // The cell must hold a part, as one from FirstPickableFrontRow does.
    return Listing().quote().Counts(*cell.part).picked;
}

} // namespace tarq::testing
