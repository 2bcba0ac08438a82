#pragma once

// Printing the document's current page: Print, Print Preview and Print Setup, with the print
// header and the date and time block on every sheet. One printer is kept for the run, so the
// choices made in Print Setup or a print dialog hold for the next job.

#include "app/print_job.h"
#include "platform/qt/widgets/qt_file_and_wait_dialogs.h"
#include "platform/qt/widgets/qt_ui_services.h"

#include <QPrinter>
#include <memory>

class QWidget;

namespace tarq {

class CHTARQDoc;

class DocumentPrinting {
public:
    DocumentPrinting(CHTARQDoc& document, QWidget* parent);
    ~DocumentPrinting();

    // The print dialog, offering the sheets of the page; printing to a file is one of its
    // choices.
    void Print();
    // The preview window, from which the user may print.
    void PrintPreview();
    void PrintSetup();

    // Prints on `printer` as Print does once its dialog is accepted: the sheets its page range
    // asks for. False, after telling the user, when the printer could not be started.
    bool PrintTo(QPrinter& printer);

private:
    // Makes sure the print header exists (it may ask for it), so that no dialog opens while
    // painting, and lets the next dialog start from every sheet.
    void PrepareDialog();
    // The sheets the printer's page range asks for, drawn with the wait pointer showing.
    bool PrintSheets(QPrinter& printer);

    CHTARQDoc& document_;
    QWidget* parent_;
    // Kept between jobs, so Print Setup's choices hold for the next print.
    std::unique_ptr<QPrinter> printer_;
    QtUiServices ui_;
    QtFileAndWaitDialogs wait_;
    PrintJob job_;
};

} // namespace tarq
