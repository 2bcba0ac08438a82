// Every listing page of the sample, drawn into an image as page output draws it, written by the
// PNG encoder and read back by Qt's PNG reader: the pixels must come back exactly as drawn.
// Real pages exercise what small images do not: long blank stretches, antialiased text edges,
// rules, the chassis art, rows far wider than a batch of the compressed stream.
#include "cli/catalog_file.h"
#include "cli/listing_fonts.h"
#include "cli/show_actions.h"
#include "cli/vehicle_selection.h"
#include "listing/listing_presentation.h"
#include "listing/listing_sweep.h"
#include "lookup/htarq_lookup.h"
#include "page/gdi_renderer.h"
#include "page/page_units.h"
#include "page/quote_settings.h"
#include "platform/qt/qt_bundled_fonts.h"
#include "platform/qt/qt_device_context.h"
#include "platform/qt/qt_png_encoding.h"
#include "tests/cli/sample_catalog_drawing.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace tarq::cli::testing {
namespace {

constexpr int kDpi = 288;
constexpr std::int32_t kMargin = 4 * kPageUnitsPerPoint;

// Every listing the lookup offers, each as the selection `tarq show` takes.
class SelectionWalk {
public:
    explicit SelectionWalk(Catalog& catalog) : catalog_(catalog) {}

    std::vector<VehicleSelection> AllListings() {
        std::vector<VehicleSelection> found;
        for (const CatalogueGroup& group : CatalogueGroups(catalog_))
            for (const auto& [lift, steering] :
                 {std::pair{false, false}, {false, true}, {true, false}}) {
                VehicleSelection selection;
                selection.group = group.number;
                selection.lift = lift;
                selection.steering = steering;
                Walk(selection, found);
            }
        return found;
    }

private:
    // The offered entries after `selection`, as indexes of the next step.
    void Walk(const VehicleSelection& selection, std::vector<VehicleSelection>& found) {
        HTARQlookup lookup(catalog_);
        std::string reason;
        if (ApplyVehicleSelection(selection, lookup, reason) != 0)
            return;
        const auto next = [&](std::size_t count, auto choose) {
            for (std::size_t index = 0; index < count; ++index) {
                VehicleSelection deeper = selection;
                choose(deeper, std::to_string(index));
                Walk(deeper, found);
            }
        };
        if (!selection.make)
            return next(lookup.makes().names.size(), [](auto& s, auto i) { s.make = i; });
        if (!selection.model)
            return next(lookup.models().names.size(), [](auto& s, auto i) { s.model = i; });
        if (!selection.years)
            return next(lookup.years().names.size(), [](auto& s, auto i) { s.years = i; });
        if (selection.listing)
            return found.push_back(selection);
        for (std::size_t index = 0; index < lookup.chosenListings().size(); ++index) {
            VehicleSelection listing = selection;
            listing.listing = static_cast<int>(index);
            Walk(listing, found);
        }
    }

    Catalog& catalog_;
};

class SamplePagePng : public SampleCatalogDrawingTest {};

// The page with the margin page output gives it, on white paper.
QImage DrawnPage(const ListingPresentation& page) {
    const PageRect extent = page.Extent();
    QImage image(PageToDevice(extent.Width() + 2 * kMargin, kDpi),
                 PageToDevice(extent.Height() + 2 * kMargin, kDpi), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::Antialiasing);
    QtDeviceContext device(painter);
    CommandLineUi ui;
    GdiRenderer renderer(kDpi, kDpi, device, MakeRgb(255, 255, 255), ui);
    renderer.SetClip({-1, -1, image.width() + 1, image.height() + 1});
    page.Draw({kMargin - extent.left, kMargin - extent.top}, renderer);
    return image;
}

// Where two images differ, for a failure message; empty when they are the same.
std::string FirstDifference(const QImage& decoded, const QImage& drawn) {
    if (decoded.size() != drawn.size())
        return "size differs";
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (decoded.pixel(x, y) != drawn.pixel(x, y))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") differs";
    return "";
}

std::string Named(const VehicleSelection& selection) {
    return std::to_string(*selection.group) + " " + *selection.make + " " + *selection.model + " " +
           *selection.years + " " + std::to_string(*selection.listing) +
           (selection.lift ? " --lift" : "") + (selection.steering ? " --steering" : "");
}

TEST_F(SamplePagePng, EveryPageDecodesToThePixelsDrawn) {
    std::string reason;
    ASSERT_TRUE(LoadListingFonts(reason)) << reason;
    ASSERT_GT(RegisterBundledFonts(), 0);
    CatalogFile file;
    ASSERT_TRUE(file.Open(catalog_, reason)) << reason;
    ASSERT_TRUE(file.Load()) << file.diagnostics();
    Catalog& catalog = file.catalog();
    std::ifstream artFile(catalog_, std::ios::binary);
    std::ostringstream artDiagnostics;
    const ListingTemplates templates(artFile, catalog.artOffset(), artDiagnostics);

    const std::vector<VehicleSelection> listings = SelectionWalk(catalog).AllListings();
    ASSERT_GT(listings.size(), 100U);
    int grey = 0;
    for (const VehicleSelection& selection : listings) {
        SCOPED_TRACE(Named(selection));
        HTARQlookup lookup(catalog);
        ASSERT_EQ(ApplyVehicleSelection(selection, lookup, reason), 0) << reason;
        QuoteSettings settings;
        CommandLineUi ui;
        ListingPresentation page(&templates.For(lookup.productGroup()), settings, ui);
        ASSERT_TRUE(page.Build(catalog, lookup)) << file.diagnostics();
        const QImage drawn = DrawnPage(page);

        QBuffer png;
        ASSERT_TRUE(WritePagePng(drawn, png));
        QImage decoded;
        ASSERT_TRUE(decoded.loadFromData(png.data(), "PNG"));
        grey += decoded.format() == QImage::Format_Grayscale8;
        ASSERT_EQ(FirstDifference(decoded.convertToFormat(QImage::Format_RGB32), drawn), "");
    }
    // The pages are grey only, so this is the path that matters most for them.
    EXPECT_GT(grey, 0);
}

} // namespace
} // namespace tarq::cli::testing
