// The areas a listing page gives to repaint after a click or a quote change, against what its
// drawing really changes: every listing of the sample is drawn before and after each of a
// series of picks, unpicks and setting changes, and every pixel that differs must lie inside
// the areas returned. A click that changes the quote's lines repaints only the lines that
// changed, so this is what shows that nothing the quote moved, blanked or grew is left out.
#include "cli/catalog_file.h"
#include "cli/listing_fonts.h"
#include "cli/show_actions.h"
#include "listing/listing_item_rect.h"
#include "listing/listing_presentation.h"
#include "listing/listing_sweep.h"
#include "lookup/htarq_lookup.h"
#include "page/gdi_renderer.h"
#include "page/page_units.h"
#include "page/quote_settings.h"
#include "page/tracking_context.h"
#include "platform/qt/qt_bundled_fonts.h"
#include "platform/qt/qt_device_context.h"
#include "tests/cli/sample_catalog_drawing.h"

#include <QImage>
#include <QPainter>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace tarq::cli::testing {
namespace {

const PagePoint kListingOrigin{4 * kPageUnitsPerPoint, 4 * kPageUnitsPerPoint};

class QuoteRepaint : public SampleCatalogDrawingTest {};

// The page as the view shows it at `dpi`: its origin at the image's corner, on white.
QImage Drawn(const ListingPresentation& page, int dpi) {
    const PageRect extent = page.Extent();
    QImage image(PageToDevice(extent.right, dpi) + 2, PageToDevice(extent.bottom, dpi) + 2,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtDeviceContext device(painter);
    CommandLineUi ui;
    GdiRenderer renderer(dpi, dpi, device, MakeRgb(255, 255, 255), ui);
    renderer.SetClip({-1, -1, image.width() + 1, image.height() + 1});
    page.Draw({0, 0}, renderer);
    return image;
}

// The first pixel that differs between the two drawings outside every area (in page units,
// each taken to device pixels two pixels wider on every side, the least a repaint of the
// view adds for antialiased edges); empty when there is none. Outside an image is white.
std::string UncoveredChange(const QImage& before, const QImage& after,
                            const std::vector<PageRect>& areas, int dpi) {
    std::vector<QRect> covered;
    for (const PageRect& area : areas) {
        if (!area.IsEmpty())
            covered.emplace_back(
                QPoint(PageToDevice(area.left, dpi) - 2, PageToDevice(area.top, dpi) - 2),
                QPoint(PageToDevice(area.right, dpi) + 1, PageToDevice(area.bottom, dpi) + 1));
    }
    const auto row = [](const QImage& image, int y) {
        return reinterpret_cast<const QRgb*>(y < image.height() ? image.constScanLine(y) : nullptr);
    };
    const int width = std::max(before.width(), after.width());
    const int height = std::max(before.height(), after.height());
    for (int y = 0; y < height; ++y) {
        const QRgb* old = row(before, y);
        const QRgb* now = row(after, y);
        for (int x = 0; x < width; ++x) {
            const QRgb was = old != nullptr && x < before.width() ? old[x] : QRgb{0xFFFFFFFF};
            const QRgb is = now != nullptr && x < after.width() ? now[x] : QRgb{0xFFFFFFFF};
            if (was == is)
                continue;
            const bool inside = std::any_of(covered.begin(), covered.end(),
                                            [&](const QRect& rect) { return rect.contains(x, y); });
            if (!inside)
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") changed";
        }
    }
    return "";
}

// A click on an item of a listing row, as the view passes the pointer on: moved onto it,
// pressed, released. Returns the context after the release; nothing when the row has no
// such item.
std::optional<TrackingContext> Click(ListingPresentation& page, ListingSection section,
                                     std::size_t row, ListingItem item, int dpi) {
    const std::optional<PageRect> rect =
        DrawnItemRect(page.composer(), kListingOrigin, section, row, item);
    if (!rect)
        return std::nullopt;
    const PagePoint centre = CentreOf(*rect);
    TrackingContext pointer(dpi, dpi);
    pointer.SetVisible(
        {centre.x, centre.y, centre.x + DeviceToPage(1, dpi), centre.y + DeviceToPage(1, dpi)});
    if (page.Track(pointer, kTrackPointerMoved) < 0)
        return std::nullopt;
    page.Track(pointer, kTrackButtonPressed);
    page.Track(pointer, kTrackButtonReleased);
    return pointer;
}

// Calls `visit` with every ride-control listing of the sample, built.
void ForEachListing(Catalog& catalog, const ListingTemplates& templates,
                    const std::function<void(ListingPresentation&, QuoteSettings&, CommandLineUi&,
                                             const std::string&)>& visit) {
    for (int group = 0; group < 3; ++group) {
        HTARQlookup makes(catalog);
        if (!makes.SetCategory(group, false))
            continue;
        for (int make = 0; make < static_cast<int>(makes.makes().names.size()); ++make) {
            HTARQlookup models = makes;
            if (!models.SetMake(make, false))
                continue;
            for (int model = 0; model < static_cast<int>(models.models().names.size()); ++model) {
                HTARQlookup lookup = models;
                if (!lookup.SetModel(model) || !lookup.LoadYears())
                    continue;
                for (int years = 0; years < static_cast<int>(lookup.yearRanges().size()); ++years) {
                    if (!lookup.SetYears(years))
                        continue;
                    for (int listing = 0;
                         listing < static_cast<int>(lookup.chosenListings().size()); ++listing) {
                        if (!lookup.SetListing(listing))
                            continue;
                        QuoteSettings settings;
                        settings.labourRate = 4550;
                        CommandLineUi ui;
                        ListingPresentation page(&templates.For(lookup.productGroup()), settings,
                                                 ui);
                        if (!page.Build(catalog, lookup))
                            continue;
                        const std::string name =
                            std::to_string(group) + "/" + std::to_string(make) + "/" +
                            std::to_string(model) + "/" + std::to_string(years) + "/" +
                            std::to_string(listing);
                        visit(page, settings, ui, name);
                    }
                }
            }
        }
    }
}

TEST_F(QuoteRepaint, EveryPixelAClickOrAQuoteChangeAltersLiesInTheAreasGiven) {
    std::string reason;
    ASSERT_TRUE(LoadListingFonts(reason)) << reason;
    ASSERT_GT(RegisterBundledFonts(), 0);
    CatalogFile file;
    ASSERT_TRUE(file.Open(catalog_, reason)) << reason;
    ASSERT_TRUE(file.Load()) << file.diagnostics();
    std::ifstream artFile(catalog_, std::ios::binary);
    std::ostringstream artDiagnostics;
    const ListingTemplates templates(artFile, file.catalog().artOffset(), artDiagnostics);

    int seen = 0;
    std::size_t mostRows = 0;
    int listings = 0;
    int clicks = 0;
    int partial = 0;
    ForEachListing(
        file.catalog(), templates,
        [&](ListingPresentation& page, QuoteSettings& settings, CommandLineUi& ui,
            const std::string& name) {
            // Every fourth listing, and each that has more rows than all before it, so the
            // largest is among them.
            const std::size_t rowCount =
                page.composer().frontRows().size() + page.composer().rearRows().size();
            if (seen++ % 4 != 0 && rowCount <= mostRows)
                return;
            mostRows = std::max(mostRows, rowCount);
            ++listings;
            // The view's 100 % zoom, and a screen of twice its pixels on every other listing.
            const int dpi = listings % 2 == 0 ? 192 : 96;
            QImage before = Drawn(page, dpi);
            const auto expectCovered = [&](const std::vector<PageRect>& areas,
                                           const std::string& step) {
                QImage after = Drawn(page, dpi);
                EXPECT_EQ(UncoveredChange(before, after, areas, dpi), "") << name << ", " << step;
                before = std::move(after);
            };
            // Labels pick both cells (and unpick conflicting rows); then every second row's
            // label again, which unpicks, and its left cell, which picks one side only.
            for (const ListingSection section : {ListingSection::kFront, ListingSection::kRear}) {
                const RowList& rows = section == ListingSection::kFront
                                          ? page.composer().frontRows()
                                          : page.composer().rearRows();
                for (int round = 0; round < 3; ++round) {
                    const ListingItem item = round == 2 ? ListingItem::kLeft : ListingItem::kLabel;
                    for (std::size_t row = round == 0 ? 0 : 1; row < rows.size();
                         row += round + 1) {
                        const std::optional<TrackingContext> released =
                            Click(page, section, row, item, dpi);
                        if (!released)
                            continue;
                        ++clicks;
                        partial += !released->quoteArea.IsEmpty();
                        expectCovered({released->redrawArea, released->quoteArea},
                                      "click " + std::to_string(row) + " round " +
                                          std::to_string(round));
                    }
                }
            }
            if (page.quote().IsEmpty())
                return;
            // Setting changes re-price the quote where it stands.
            const auto change = [&](int hint, const std::string& step) {
                PageRect area;
                if (page.ApplyQuoteChange(hint, area) != 0)
                    expectCovered({area}, step);
            };
            settings.discount = 15;
            change(kQuoteDiscountChanged, "discount");
            page.quote().SetLabourHours(25);
            change(kQuoteLabourChanged, "labour");
            settings.currentPart = &page.quote().GetLines().begin()->second.GetPart();
            ui.quantity = 4;
            change(kQuoteManualQuantity, "manual quantity");
            settings.discount = 0;
            change(kQuoteDiscountChanged, "no discount");
            page.quote().SetLabourHours(0);
            change(kQuoteLabourChanged, "no labour");
        });
    EXPECT_GT(listings, 50);
    EXPECT_GT(partial, listings);
    EXPECT_GT(clicks, partial);
}

} // namespace
} // namespace tarq::cli::testing
