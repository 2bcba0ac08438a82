// The view's redraws on the largest listing of the sample catalogue, at every zoom level, as
// the user makes them: a hover onto a part row's label (the highlight drawn over its area),
// and a click on it (pressed, released, the part picked or unpicked on the quote, and the area
// the page returns redrawn). Each is timed with its paint, beside a full redraw of the whole
// page in a window that shows all of it. Counters: "hover_ratio" and "ratio" (the click) over
// one full redraw; "full_redraw_us". The click is on the first front part row (rear:0), whose
// redraw is the largest, or on the last rear one (rear:1).
#include "app/htarq_doc.h"
#include "app/qt/htarq_view.h"
#include "bench/common/largest_sample_listing.h"
#include "bench/common/seconds_of.h"
#include "cli/listing_fonts.h"
#include "listing/listing_item_rect.h"
#include "page/page_units.h"
#include "platform/qt/qt_bundled_fonts.h"
#include "platform/testing/memory_settings_store.h"
#include "platform/testing/scripted_dialogs.h"
#include "platform/testing/scripted_ui.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace tarq {
namespace {

namespace fs = std::filesystem;
using bench::ListingChoice;

// Answers the wizard with the choices of one listing, whichever dialogs it shows.
class ChoosingDialogs : public ScriptedDialogs {
public:
    explicit ChoosingDialogs(const ListingChoice& choice) : choice_(choice) {}
    CategoryButton AskCategory() override {
        constexpr CategoryButton kGroups[] = {CategoryButton::kPassengerCars,
                                              CategoryButton::kLightTrucks,
                                              CategoryButton::kRecreationalVehicles};
        return kGroups[choice_.group];
    }
    SelectionAnswer AskSelection(const SelectionQuestion& question) override {
        const int chosen[] = {choice_.make, choice_.model, choice_.years, choice_.listing};
        const int step = question.resource - 136; // makes, models, years, listings
        if (step < 0 || step > 3)
            return {SelectionResult::kCancel, -1};
        return {SelectionResult::kOk, chosen[step]};
    }

private:
    ListingChoice choice_;
};

// The sample in a scratch file, opened as the program opens its catalogue, and the view over a
// document showing its largest listing.
struct ShownLargestListing {
    ShownLargestListing() {
        const std::string bytes = bench::PackedSample(TARQ_SOURCE_DIR, error);
        if (bytes.empty())
            return;
        if (!cli::LoadListingFonts(error) || RegisterBundledFonts() == 0)
            return;
        path = fs::temp_directory_path() / ("tarq_view_bench_" + std::to_string(getpid()));
        std::ofstream(path, std::ios::binary) << bytes;
        file.path = path.string();
        file.stream.open(file.path, std::ios::binary);
        file.source = std::make_unique<StreamCharSource>(file.stream);
        file.catalog = std::make_unique<Catalog>(file.source.get(), &file.diagnostics);
        if (!file.catalog->Load()) {
            error = file.diagnostics.str();
            return;
        }
        dialogs = std::make_unique<ChoosingDialogs>(
            bench::LargestListing(*file.catalog, ListingTemplates()));
        store.Put("rates", "discount", 10);
        store.Put("rates", "labor", 4550);
        document = std::make_unique<CHTARQDoc>(file, CHTARQDoc::Services{*dialogs, ui, store});
        document->SetLookupSession(std::make_unique<HTARQlookup>(*file.catalog));
        view = std::make_unique<CHTARQView>(*document, ui);
        view->OnInitialUpdate();
        document->OnNewDocument();
        if (document->Presentation() == nullptr) {
            error = "the largest listing does not show";
            return;
        }
        view->show();
        QApplication::processEvents();
        shown = true;
    }
    ~ShownLargestListing() {
        view.reset();
        document.reset();
        fs::remove(path);
    }

    fs::path path;
    DataFile file;
    std::unique_ptr<ChoosingDialogs> dialogs;
    ScriptedUi ui;
    MemorySettingsStore store;
    std::unique_ptr<CHTARQDoc> document;
    std::unique_ptr<CHTARQView> view;
    bool shown = false;
    std::string error;
};

// Made by the first benchmark and ended before the application object, which its widgets
// need to the last.
std::unique_ptr<ShownLargestListing> shownListing;

ShownLargestListing& Shown() {
    if (shownListing == nullptr)
        shownListing = std::make_unique<ShownLargestListing>();
    return *shownListing;
}

// The label of the first part row of the front section, or of the last one of the rear.
std::optional<PageRect> PartLabel(const ListingPresentation& page, ListingSection section) {
    const bool front = section == ListingSection::kFront;
    const RowList& rows = front ? page.composer().frontRows() : page.composer().rearRows();
    std::optional<PageRect> chosen;
    std::size_t index = 0;
    for (const ListingRow& row : rows) {
        if (row.sortKey >= 0 && row.sortKey % 2 == 0 && row.label != nullptr) {
            chosen = DrawnItemRect(page.composer(), {Points(4), Points(4)}, section, index,
                                   ListingItem::kLabel);
            if (front)
                break;
        }
        ++index;
    }
    return chosen;
}

void Send(CHTARQView& view, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
          Qt::MouseButtons held) {
    QWidget& viewport = *view.viewport();
    QMouseEvent event(type, QPointF(at), viewport.mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&viewport, &event);
    // The paint of what the event invalidated.
    QApplication::processEvents();
}

// Zoom level `level`.
void ZoomTo(CHTARQView& view, int level) {
    while (view.ZoomLevel() < level)
        view.ZoomIn();
    while (view.ZoomLevel() > level)
        view.ZoomOut();
}

// A window that shows the whole page as it is now, which must be with the quote: a page that
// grew out of the window would bring up a scroll bar, and the viewport would be redrawn
// whole.
void ShowWholePage(CHTARQView& view) {
    const DeviceSize total = view.Sizes().total;
    const int frame = 2 * view.frameWidth();
    view.resize(total.width + frame + 40, total.height + frame + 40);
    view.OnDocumentUpdate({});
    QApplication::processEvents();
}

// The fastest of a few full redraws, so that a slow moment of the shared machine does not
// flatter the ratios.
double FullRedrawSeconds(CHTARQView& view) {
    double fastest = 0;
    for (int run = 0; run < 5; ++run) {
        const double seconds = bench::SecondsOf([&] {
            view.viewport()->update();
            QApplication::processEvents();
        });
        fastest = run == 0 ? seconds : std::min(fastest, seconds);
    }
    return fastest;
}

void BM_ViewRedrawsOnLargestListing(benchmark::State& state) {
    ShownLargestListing& shown = Shown();
    if (!shown.shown) {
        state.SkipWithError(shown.error.c_str());
        return;
    }
    CHTARQView& view = *shown.view;
    ZoomTo(view, static_cast<int>(state.range(0)));
    const ListingSection section =
        state.range(1) == 0 ? ListingSection::kFront : ListingSection::kRear;
    const std::optional<PageRect> label = PartLabel(*shown.document->Presentation(), section);
    if (!label) {
        state.SkipWithError("the largest listing has no part row there");
        return;
    }
    // The points are taken in a window showing the whole page: a zoom change leaves the
    // view scrolled, and the window grown to the page scrolls back to the top.
    ShowWholePage(view);
    QPoint on = view.ClientPointOf(CentreOf(*label));
    const auto click = [&] {
        Send(view, QEvent::MouseButtonPress, on, Qt::LeftButton, Qt::LeftButton);
        Send(view, QEvent::MouseButtonRelease, on, Qt::LeftButton, Qt::NoButton);
    };

    // The full redraw of the page as a pick leaves it, with the quote under the listing, and
    // as the next click leaves it, without.
    Send(view, QEvent::MouseMove, on, Qt::NoButton, Qt::NoButton);
    const Quote& quote = shown.document->Presentation()->quote();
    if (quote.IsEmpty())
        click();
    ShowWholePage(view);
    on = view.ClientPointOf(CentreOf(*label));
    // The window's corner, below the page and right of it: nothing to highlight there.
    const QPoint off(view.viewport()->width() - 2, view.viewport()->height() - 2);
    double full = FullRedrawSeconds(view) / 2;
    click();
    full += FullRedrawSeconds(view) / 2;
    Send(view, QEvent::MouseMove, off, Qt::NoButton, Qt::NoButton);

    double hovered = 0;
    double clicked = 0;
    for (auto _ : state) {
        hovered += bench::SecondsOf(
            [&] { Send(view, QEvent::MouseMove, on, Qt::NoButton, Qt::NoButton); });
        clicked += bench::SecondsOf(click);
        Send(view, QEvent::MouseMove, off, Qt::NoButton, Qt::NoButton);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["full_redraw_us"] = full * 1e6;
    state.counters["hover_ratio"] = hovered / iterations / full;
    state.counters["ratio"] = clicked / iterations / full;
}
BENCHMARK(BM_ViewRedrawsOnLargestListing)
    ->ArgNames({"zoom", "rear"})
    ->ArgsProduct({{-1, 0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tarq

// A widget application on the offscreen platform (unless QT_QPA_PLATFORM names another), then
// the benchmarks.
int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tarq::shownListing.reset();
    return 0;
}
