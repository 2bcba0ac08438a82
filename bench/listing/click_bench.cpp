// One click on the largest listing of the sample catalogue, as the view handles it: the page's
// Track with the pointer over a part row's label (pointer moved, button pressed, released,
// which picks or unpicks the row and updates the quote), then the redraw of the areas Track
// returned (the clicked row's highlight and the quote), beside a full redraw of the page. The
// counter "ratio" is the click with its redraw over one full redraw; "track_us" is the click
// alone. Clicks on the first front row (rear:0) and on the last rear row (rear:1).
#include "bench/common/largest_sample_listing.h"
#include "bench/common/seconds_of.h"
#include "catalogue/catalog.h"
#include "catalogue/text_char_source.h"
#include "cli/listing_fonts.h"
#include "listing/listing_item_rect.h"
#include "listing/listing_presentation.h"
#include "listing/listing_sweep.h"
#include "lookup/htarq_lookup.h"
#include "page/gdi_renderer.h"
#include "page/page_units.h"
#include "page/tracking_context.h"
#include "platform/qt/qt_bundled_fonts.h"
#include "platform/qt/qt_device_context.h"
#include "platform/testing/scripted_ui.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <sstream>
#include <string>

namespace tarq {
namespace {

using bench::Choose;
using bench::LargestListing;
using bench::ListingChoice;

// The view's resolution at 100 % zoom.
constexpr int kDpi = 96;

// The sample catalogue packed in memory and loaded, with the fonts the listing needs.
struct LoadedSample {
    LoadedSample() {
        bytes = bench::PackedSample(TARQ_SOURCE_DIR, error);
        if (bytes.empty())
            return;
        input = std::make_unique<TextCharSource>(bytes);
        catalog = std::make_unique<Catalog>(input.get(), &diagnostics);
        loaded = catalog->Load() && cli::LoadListingFonts(error) && RegisterBundledFonts() > 0;
        if (!loaded && error.empty())
            error = diagnostics.str();
    }

    std::string bytes;
    std::unique_ptr<TextCharSource> input;
    std::ostringstream diagnostics;
    std::unique_ptr<Catalog> catalog;
    bool loaded = false;
    std::string error;
};

LoadedSample& Sample() {
    static LoadedSample sample;
    return sample;
}

// The label of the first part row of the front section, or of the last one of the rear
// section: the clicks with the largest and the smallest area to redraw below them.
std::optional<PageRect> PartLabel(const ListingPresentation& page, ListingSection section) {
    const bool front = section == ListingSection::kFront;
    const RowList& rows = front ? page.composer().frontRows() : page.composer().rearRows();
    std::optional<std::size_t> chosen;
    std::size_t index = 0;
    for (const ListingRow& row : rows) {
        if (row.sortKey >= 0 && row.sortKey % 2 == 0 && row.label != nullptr) {
            chosen = index;
            if (front)
                break;
        }
        ++index;
    }
    if (!chosen)
        return std::nullopt;
    return DrawnItemRect(page.composer(), {Points(4), Points(4)}, section, *chosen,
                         ListingItem::kLabel);
}

DeviceRect ToDevice(const PageRect& rect) {
    return {PageToDevice(rect.left, kDpi) - 1, PageToDevice(rect.top, kDpi) - 1,
            PageToDevice(rect.right, kDpi) + 1, PageToDevice(rect.bottom, kDpi) + 1};
}

// Repaints `area` of the page (page units) into `image`, as the view repaints after a change.
void Redraw(const Page& page, const PageRect& area, QImage& image) {
    const DeviceRect device = ToDevice(area);
    QPainter painter(&image);
    painter.setClipRect(device.left, device.top, device.right - device.left,
                        device.bottom - device.top);
    painter.fillRect(painter.clipBoundingRect(), Qt::white);
    QtDeviceContext context(painter);
    ScriptedUi ui;
    GdiRenderer renderer(kDpi, kDpi, context, MakeRgb(255, 255, 255), ui);
    renderer.SetClip(device);
    page.Draw({0, 0}, renderer);
}

void BM_ClickAndRedrawOnLargestListing(benchmark::State& state) {
    LoadedSample& sample = Sample();
    if (!sample.loaded) {
        state.SkipWithError(sample.error.c_str());
        return;
    }
    const ListingTemplates templates;
    const ListingChoice choice = LargestListing(*sample.catalog, templates);
    HTARQlookup lookup(*sample.catalog);
    ScriptedUi ui;
    QuoteSettings settings;
    settings.discount = 10;
    settings.labourRate = 4550;
    ListingPresentation page(&templates.For(0), settings, ui);
    if (!Choose(lookup, choice) || !page.Build(*sample.catalog, lookup)) {
        state.SkipWithError("the largest listing does not compose");
        return;
    }
    const ListingSection section =
        state.range(0) == 0 ? ListingSection::kFront : ListingSection::kRear;
    const std::optional<PageRect> label = PartLabel(page, section);
    if (!label) {
        state.SkipWithError("the largest listing has no part row there");
        return;
    }
    const PagePoint centre = CentreOf(*label);
    TrackingContext pointer(kDpi, kDpi);
    pointer.SetVisible({centre.x, centre.y, centre.x + kPageUnitsPerInch / kDpi,
                        centre.y + kPageUnitsPerInch / kDpi});
    const auto click = [&] {
        page.Track(pointer, kTrackPointerMoved);
        page.Track(pointer, kTrackButtonPressed);
        page.Track(pointer, kTrackButtonReleased);
    };
    // The page as a pick leaves it, with the quote under the listing, and its margin.
    click();
    const PageRect whole{0, 0, page.Extent().right + Points(4), page.Extent().bottom + Points(4)};
    click();
    QImage image(PageToDevice(whole.right, kDpi), PageToDevice(whole.bottom, kDpi),
                 QImage::Format_RGB32);
    // The full redraw of the page as the clicks leave it, without the quote and with it.
    // The fastest of a few, so that a slow moment of the shared machine does not flatter the
    // ratio.
    const auto fullRedraw = [&] {
        double fastest = bench::SecondsOf([&] { Redraw(page, whole, image); });
        for (int run = 1; run < 5; ++run)
            fastest = std::min(fastest, bench::SecondsOf([&] { Redraw(page, whole, image); }));
        return fastest;
    };
    double full = 0;
    for (int pass = 0; pass < 2; ++pass) {
        full += fullRedraw() / 2;
        click();
    }

    double clicked = 0;
    double tracked = 0;
    for (auto _ : state) {
        clicked += bench::SecondsOf([&] {
            tracked += bench::SecondsOf(click);
            Redraw(page, pointer.redrawArea, image);
            if (!pointer.quoteArea.IsEmpty())
                Redraw(page, pointer.quoteArea, image);
        });
        benchmark::DoNotOptimize(image.constBits());
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["track_us"] = tracked / iterations * 1e6;
    state.counters["full_redraw_us"] = full * 1e6;
    state.counters["rows"] =
        static_cast<double>(page.composer().frontRows().size() + page.composer().rearRows().size());
    state.counters["ratio"] = clicked / iterations / full;
}
BENCHMARK(BM_ClickAndRedrawOnLargestListing)
    ->ArgName("rear")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tarq
