#include "cli/page_output.h"

#include "page/gdi_renderer.h"
#include "page/page_element.h"
#include "page/page_units.h"
#include "platform/qt/qt_bundled_fonts.h"
#include "platform/qt/qt_device_context.h"
#include "platform/ui_services.h"

#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cstdlib>
#include <memory>

namespace tarq::cli {
namespace {

constexpr std::int32_t kMargin = 4 * kPageUnitsPerPoint;
constexpr RgbColour kPaper = MakeRgb(255, 255, 255);

// Questions from the renderer go to the diagnostic stream; there is nobody to answer them.
class DiagnosticUi : public UiServices {
public:
    explicit DiagnosticUi(std::ostream& out) : out_(out) {}

    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons,
                              MessageIcon /*icon*/) override {
        out_ << text;
        if (text.empty() || text.back() != '\n')
            out_ << '\n';
        return buttons == MessageButtons::kOk ? MessageAnswer::kOk : MessageAnswer::kNo;
    }
    std::optional<FontChoice> ChooseFont() override { return std::nullopt; }

private:
    std::ostream& out_;
};

// Qt's fonts and painters need a GUI application. A command-line run has none, so one is made
// for the drawing (on the off-screen platform unless told otherwise) and closed before the
// process ends, while Qt's font caches still exist.
class GuiApplicationScope {
public:
    GuiApplicationScope() {
        if (QGuiApplication::instance())
            return;
        if (!std::getenv("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Without a desktop session Qt notes that it picked its own runtime folder; that is
        // expected here and would only clutter the command's error output.
        previousHandler_ = qInstallMessageHandler(DropRuntimeFolderNote);
        owned_ = std::make_unique<QGuiApplication>(argc_, argv_);
        qInstallMessageHandler(previousHandler_);
    }

private:
    static void DropRuntimeFolderNote(QtMsgType type, const QMessageLogContext& context,
                                      const QString& message) {
        if (message.startsWith(QStringLiteral("QStandardPaths:")))
            return;
        if (previousHandler_)
            previousHandler_(type, context, message);
    }

    static inline QtMessageHandler previousHandler_ = nullptr;
    static inline int argc_ = 1;
    static inline char name_[] = "tarq";
    static inline char* argv_[] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> owned_;
};

// Qt's own warnings while a painter opens its file; a failure is reported once, as a reason,
// by the caller.
class QtWarningsHeld {
public:
    QtWarningsHeld() : previous_(qInstallMessageHandler(Drop)) {}
    ~QtWarningsHeld() { qInstallMessageHandler(previous_); }
    QtWarningsHeld(const QtWarningsHeld&) = delete;
    QtWarningsHeld& operator=(const QtWarningsHeld&) = delete;

private:
    static void Drop(QtMsgType, const QMessageLogContext&, const QString&) {}
    QtMessageHandler previous_;
};

bool BeginPainting(QPainter& painter, QPaintDevice& device) {
    const QtWarningsHeld held;
    return painter.begin(&device);
}

// The output in device pixels and where the element's origin goes so that its extent, with
// the margin, starts at (0, 0).
struct Placement {
    int width = 0;
    int height = 0;
    PagePoint origin;
};

Placement PlacementFor(const PageRect& extent, int dpi) {
    const std::int32_t width = extent.Width() + 2 * kMargin;
    const std::int32_t height = extent.Height() + 2 * kMargin;
    return {PageToDevice(width, dpi),
            PageToDevice(height, dpi),
            {kMargin - extent.left, kMargin - extent.top}};
}

void Draw(const PageElement& element, QPainter& painter, const Placement& placement, int dpi,
          std::ostream& diagnostics) {
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::Antialiasing);
    QtDeviceContext device(painter);
    DiagnosticUi ui(diagnostics);
    GdiRenderer renderer(dpi, dpi, device, kPaper, ui);
    renderer.SetClip({-1, -1, placement.width + 1, placement.height + 1});
    element.Draw(placement.origin, renderer);
}

bool WritePng(const PageElement& element, const Placement& placement, int dpi,
              const std::filesystem::path& path, std::ostream& diagnostics, std::string& error) {
    QImage image(placement.width, placement.height, QImage::Format_RGB32);
    if (image.isNull()) {
        error = "page too large for an image";
        return false;
    }
    image.fill(Qt::white);
    const int dotsPerMeter = static_cast<int>(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    {
        QPainter painter(&image);
        Draw(element, painter, placement, dpi, diagnostics);
    }
    if (!image.save(QString::fromStdString(path.string()), "PNG")) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool WritePdf(const PageElement& element, const Placement& placement, int dpi,
              const std::filesystem::path& path, std::ostream& diagnostics, std::string& error) {
    QPdfWriter writer(QString::fromStdString(path.string()));
    writer.setResolution(dpi);
    writer.setPageSize(QPageSize(
        QSizeF(placement.width * 72.0 / dpi, placement.height * 72.0 / dpi), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!BeginPainting(painter, writer)) {
        error = "cannot write " + path.string();
        return false;
    }
    Draw(element, painter, placement, dpi, diagnostics);
    painter.end();
    return true;
}

bool WriteSvg(const PageElement& element, const Placement& placement, int dpi,
              const std::filesystem::path& path, std::ostream& diagnostics, std::string& error) {
    QSvgGenerator generator;
    generator.setFileName(QString::fromStdString(path.string()));
    generator.setResolution(dpi);
    generator.setSize(QSize(placement.width, placement.height));
    generator.setViewBox(QRect(0, 0, placement.width, placement.height));
    QPainter painter;
    if (!BeginPainting(painter, generator)) {
        error = "cannot write " + path.string();
        return false;
    }
    Draw(element, painter, placement, dpi, diagnostics);
    painter.end();
    return true;
}

} // namespace

std::optional<PageFormat> ParsePageFormat(std::string_view name) {
    if (name == "pdf")
        return PageFormat::kPdf;
    if (name == "png")
        return PageFormat::kPng;
    if (name == "svg")
        return PageFormat::kSvg;
    return std::nullopt;
}

int PageFormatResolution(PageFormat format) {
    switch (format) {
    case PageFormat::kPdf:
        return 1200;
    case PageFormat::kPng:
    case PageFormat::kSvg:
        break;
    }
    return 4 * 72;
}

bool WritePageFile(const PageElement& element, PageFormat format, const std::filesystem::path& path,
                   std::ostream& diagnostics, std::string& error) {
    if (element.Extent().IsEmpty()) {
        error = "nothing to draw: the page is empty";
        return false;
    }
    const GuiApplicationScope application;
    RegisterBundledFonts();
    const int dpi = PageFormatResolution(format);
    const Placement placement = PlacementFor(element.Extent(), dpi);
    switch (format) {
    case PageFormat::kPdf:
        return WritePdf(element, placement, dpi, path, diagnostics, error);
    case PageFormat::kPng:
        return WritePng(element, placement, dpi, path, diagnostics, error);
    case PageFormat::kSvg:
        return WriteSvg(element, placement, dpi, path, diagnostics, error);
    }
    return false;
}

} // namespace tarq::cli
