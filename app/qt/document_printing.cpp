#include "app/qt/document_printing.h"

#include "app/htarq_doc.h"
#include "app/print_range.h"
#include "platform/qt/qt_device_context.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>

namespace tarq {
namespace {

constexpr const char* kPrinterNotStarted = "Unable to print: the printer could not be started.";

// Clips the painter on the printer, which the device context leaves to its owner. The clip is
// a saved painter state, restored when cleared: the preview records each sheet apart and
// carries a clip that was merely switched off over to the next sheet, where it hid the header.
class PainterPrintClip : public PrintClip {
public:
    explicit PainterPrintClip(QPainter& painter) : painter_(painter) {}
    void ClipTo(const DeviceRect& rect) override {
        painter_.save();
        painter_.setClipRect(
            QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
    }
    void Clear() override { painter_.restore(); }

private:
    QPainter& painter_;
};

// The range the print dialog left on the printer.
SheetRange RangeOf(const QPrinter& printer) {
    SheetRange range;
    if (printer.printRange() == QPrinter::PageRange) {
        range.from = printer.fromPage();
        range.to = printer.toPage();
    }
    range.lastFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    return range;
}

// Shows the wait pointer for as long as it lives.
class WaitPointer {
public:
    explicit WaitPointer(QtFileAndWaitDialogs& wait) : wait_(wait) { wait_.SetWaiting(true); }
    ~WaitPointer() { wait_.SetWaiting(false); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

private:
    QtFileAndWaitDialogs& wait_;
};

} // namespace

DocumentPrinting::DocumentPrinting(CHTARQDoc& document, QWidget* parent)
    : document_(document), parent_(parent),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)), job_(document, ui_) {}

DocumentPrinting::~DocumentPrinting() = default;

void DocumentPrinting::PrepareDialog() {
    job_.Prepare();
    // A range chosen for one job is not the next job's.
    printer_->setPrintRange(QPrinter::AllPages);
    printer_->setFromTo(0, 0);
}

void DocumentPrinting::Print() {
    PrepareDialog();
    QPrintDialog dialog(printer_.get(), parent_);
    // The sheets as the printer is set up now; the dialog may change the paper, and the job
    // then prints what is left of the range.
    const int sheets = job_.Begin({printer_->logicalDpiX(), printer_->logicalDpiY()},
                                  {printer_->width(), printer_->height()});
    job_.End();
    dialog.setMinMax(1, sheets);
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrintSheets(*printer_);
}

void DocumentPrinting::PrintPreview() {
    PrepareDialog();
    QPrintPreviewDialog preview(printer_.get(), parent_);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [this](QPrinter* printer) { PrintSheets(*printer); });
    preview.exec();
}

void DocumentPrinting::PrintSetup() {
    QPageSetupDialog dialog(printer_.get(), parent_);
    dialog.exec();
}

bool DocumentPrinting::PrintTo(QPrinter& printer) {
    job_.Prepare();
    return PrintSheets(printer);
}

bool DocumentPrinting::PrintSheets(QPrinter& printer) {
    const int count = job_.Begin({printer.logicalDpiX(), printer.logicalDpiY()},
                                 {printer.width(), printer.height()});
    const std::vector<int> sheets = SheetsToPrint(count, RangeOf(printer));
    if (sheets.empty()) {
        job_.End();
        return true;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        job_.End();
        ui_.ShowMessage(kPrinterNotStarted, MessageButtons::kOk, MessageIcon::kWarning);
        return false;
    }
    const WaitPointer waiting(wait_);
    QtDeviceContext device(painter, true);
    PainterPrintClip clip(painter);
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (i > 0)
            printer.newPage();
        job_.PrintPage(sheets[i], device, clip);
    }
    job_.End();
    return painter.end();
}

} // namespace tarq
