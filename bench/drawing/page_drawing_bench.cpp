// Draws a long listing-like page through the device renderer into a 288 dpi image, the way
// page output and the view draw: device fonts, positioned runs, rules, boxes and the art; and
// encodes that image as PNG beside the drawing.

#include "bench/common/seconds_of.h"
#include "bench/drawing/listing_like_page.h"
#include "page/fonts.h"
#include "page/gdi_renderer.h"
#include "page/page_units.h"
#include "platform/freetype/freetype_font_source.h"
#include "platform/qt/qt_bundled_fonts.h"
#include "platform/qt/qt_device_context.h"
#include "platform/qt/qt_png_encoding.h"
#include "platform/testing/scripted_ui.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace tarq {
namespace {

constexpr int kDpi = 288;

bool LoadProgramFonts() {
    static const bool loaded = [] {
        auto source = CreateFreetypeFontSourceWithBundledFonts();
        if (!source)
            return false;
        // Any question (a missing face) is answered No: the benchmark runs on what it found.
        ScriptedUi ui;
        return LoadFonts(*source, ui) && RegisterBundledFonts() > 0;
    }();
    return loaded;
}

std::filesystem::path ChassisArt() {
    return std::filesystem::path(TARQ_SOURCE_DIR) / "data/sample/art/chassis_blk.eps";
}

void DrawPage(const ListingLikePage& page, QImage& image) {
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QtDeviceContext device(painter);
    ScriptedUi ui;
    GdiRenderer renderer(kDpi, kDpi, device, MakeRgb(255, 255, 255), ui);
    renderer.SetClip({-1, -1, image.width() + 1, image.height() + 1});
    page.Draw({0, 0}, renderer);
}

// An image that holds all of `page` at the benchmark's resolution.
QImage WholePageImage(const ListingLikePage& page) {
    return QImage(PageToDevice(page.Extent().right, kDpi) + 1,
                  PageToDevice(page.Extent().bottom, kDpi) + 1, QImage::Format_RGB32);
}

// A page of `rows` rows in each section, about 13 pt per row.
void DrawListingPage(benchmark::State& state) {
    if (!LoadProgramFonts()) {
        state.SkipWithError("fonts could not be loaded");
        return;
    }
    const ListingLikePage page(static_cast<int>(state.range(0)), ChassisArt());
    QImage image = WholePageImage(page);
    for (auto _ : state) {
        DrawPage(page, image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["pixels"] = static_cast<double>(image.width()) * image.height();
}
BENCHMARK(DrawListingPage)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond);

// Drawing a page and encoding it as PNG the way `tarq show --format png` writes it, timed in
// turn on the same image; `ratio` is the encoding's time divided by the drawing's.
void MeasureEncodingVsDrawing(benchmark::State& state, ListingLikePage::Highlight highlight) {
    if (!LoadProgramFonts()) {
        state.SkipWithError("fonts could not be loaded");
        return;
    }
    const ListingLikePage page(static_cast<int>(state.range(0)), ChassisArt(), highlight);
    QImage image = WholePageImage(page);
    double drawSeconds = 0;
    double encodeSeconds = 0;
    qint64 pngBytes = 0;
    for (auto _ : state) {
        drawSeconds += bench::SecondsOf([&] { DrawPage(page, image); });
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        bool written = false;
        encodeSeconds += bench::SecondsOf([&] { written = WritePagePng(image, buffer); });
        if (!written) {
            state.SkipWithError("the page image could not be encoded");
            return;
        }
        pngBytes = buffer.size();
    }
    state.counters["ratio"] = encodeSeconds / drawSeconds;
    state.counters["png_bytes"] = static_cast<double>(pngBytes);
}

// The page with its highlighted cells in colour: written as RGB.
void EncodePngVsDrawing(benchmark::State& state) {
    MeasureEncodingVsDrawing(state, ListingLikePage::Highlight::Green);
}
BENCHMARK(EncodePngVsDrawing)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond);

// The page in grey only, as every page of the sample is: written as greyscale.
void EncodeGreyPngVsDrawing(benchmark::State& state) {
    MeasureEncodingVsDrawing(state, ListingLikePage::Highlight::Grey);
}
BENCHMARK(EncodeGreyPngVsDrawing)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond);

// The same page with one band of it visible, as a scrolled view repaints.
void DrawVisibleBand(benchmark::State& state) {
    if (!LoadProgramFonts()) {
        state.SkipWithError("fonts could not be loaded");
        return;
    }
    const ListingLikePage page(200, ChassisArt());
    QImage image(PageToDevice(page.Extent().right, kDpi) + 1, 800, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        QtDeviceContext device(painter);
        ScriptedUi ui;
        GdiRenderer renderer(kDpi, kDpi, device, MakeRgb(255, 255, 255), ui);
        renderer.SetClip({-1, -1, image.width() + 1, image.height() + 1});
        page.Draw({0, -Points(2000)}, renderer);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(DrawVisibleBand)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarq
