#include "platform/qt/qt_page_file_writer.h"

#include "platform/qt/pdf_document_info.h"
#include "platform/qt/qt_bundled_fonts.h"
#include "platform/qt/qt_device_context.h"
#include "platform/qt/qt_png_encoding.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QHashSeed>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>

namespace tarq {
namespace {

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

using PageDrawing = std::function<void(DeviceContext&)>;

// Qt's painters and image writers let a short write to their file pass unnoticed, so each
// format is made in memory and written here, every write and the close checked.
bool SaveChecked(const QByteArray& bytes, const std::filesystem::path& path, std::string& error) {
    QFile file(QString::fromStdString(path.string()));
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qint64 written = 0;
        while (written < bytes.size()) {
            const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
            if (step <= 0)
                break;
            written += step;
        }
        file.close();
        if (written == bytes.size() && file.error() == QFileDevice::NoError)
            return true;
    }
    error = "cannot write " + path.string() + ": " + file.errorString().toStdString();
    return false;
}

void Draw(QPainter& painter, const PageDrawing& draw) {
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::Antialiasing);
    QtDeviceContext device(painter);
    draw(device);
}

bool WritePng(const PageFileSize& size, const std::filesystem::path& path, const PageDrawing& draw,
              std::string& error) {
    QImage image(size.width, size.height, QImage::Format_RGB32);
    if (image.isNull()) {
        error = "page too large for an image";
        return false;
    }
    image.fill(Qt::white);
    const int dotsPerMeter = static_cast<int>(size.dotsPerInch / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    {
        QPainter painter(&image);
        Draw(painter, draw);
    }
    QBuffer png;
    if (!png.open(QIODevice::WriteOnly) || !WritePagePng(image, png)) {
        error = "cannot write " + path.string();
        return false;
    }
    return SaveChecked(png.data(), path, error);
}

QPageSize PdfPageSize(const PageFileSize& size) {
    return QPageSize(
        QSizeF(size.width * 72.0 / size.dotsPerInch, size.height * 72.0 / size.dotsPerInch),
        QPageSize::Point);
}

bool WritePdf(const std::filesystem::path& path, std::span<const PageFilePage> pages,
              const QString& title, std::string& error) {
    if (pages.empty()) {
        error = "nothing to draw: the document has no page";
        return false;
    }
    std::optional<std::int64_t> creationTime;
    if (!DocumentCreationTime(creationTime, error))
        return false;
    // Qt's PDF engine writes its fonts in the order of a hash table; a fixed seed makes that
    // order, and so the file, the same on every run.
    QHashSeed::setDeterministicGlobalSeed();
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Halvern TARQ"));
    writer.setResolution(pages.front().size.dotsPerInch);
    writer.setPageSize(PdfPageSize(pages.front().size));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!BeginPainting(painter, writer)) {
        error = "cannot write " + path.string();
        return false;
    }
    Draw(painter, pages.front().draw);
    for (const PageFilePage& page : pages.subspan(1)) {
        // A new size applies to the page that the next newPage starts.
        writer.setPageSize(PdfPageSize(page.size));
        writer.newPage();
        Draw(painter, page.draw);
    }
    painter.end();
    std::string bytes = pdf.data().toStdString();
    if (!FinishPdfDocument(bytes, creationTime)) {
        error = "cannot finish the PDF document " + path.string();
        return false;
    }
    return SaveChecked(QByteArray::fromStdString(bytes), path, error);
}

bool WriteSvg(const PageFileSize& size, const std::filesystem::path& path, const PageDrawing& draw,
              const QString& title, std::string& error) {
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    if (!title.isEmpty())
        generator.setTitle(title);
    generator.setOutputDevice(&svg);
    generator.setResolution(size.dotsPerInch);
    generator.setSize(QSize(size.width, size.height));
    generator.setViewBox(QRect(0, 0, size.width, size.height));
    QPainter painter;
    if (!BeginPainting(painter, generator)) {
        error = "cannot write " + path.string();
        return false;
    }
    Draw(painter, draw);
    painter.end();
    return SaveChecked(svg.data(), path, error);
}

class QtPageFileWriter : public PageFileWriter {
public:
    QtPageFileWriter() { RegisterBundledFonts(); }

    bool Write(PageFileFormat format, const PageFileSize& size, const std::filesystem::path& path,
               const PageDrawing& draw, std::string& error) override {
        if (!BundledFontsReady(error))
            return false;
        switch (format) {
        case PageFileFormat::kPdf: {
            const PageFilePage page{size, draw};
            return WritePdf(path, std::span(&page, 1), title_, error);
        }
        case PageFileFormat::kPng:
            return WritePng(size, path, draw, error);
        case PageFileFormat::kSvg:
            return WriteSvg(size, path, draw, title_, error);
        }
        return false;
    }

    bool WritePdfPages(const std::filesystem::path& path, std::span<const PageFilePage> pages,
                       std::string& error) override {
        if (!BundledFontsReady(error))
            return false;
        return WritePdf(path, pages, title_, error);
    }

    void SetDocumentTitle(const std::string& title) override {
        title_ = QString::fromStdString(title);
    }

private:
    // Made first, so it exists when the fonts are registered and outlives every painter.
    GuiApplicationScope application_;
    QString title_;
};

} // namespace

std::unique_ptr<PageFileWriter> CreateQtPageFileWriter() {
    return std::make_unique<QtPageFileWriter>();
}

} // namespace tarq
