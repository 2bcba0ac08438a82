#pragma once

// Printing the document's current page: Print, Print Preview and Print Setup, with the print
// header and the date and time block on every sheet.

#include <QPrinter>
#include <memory>

class QWidget;

namespace tarq {

class CHTARQDoc;

class DocumentPrinting {
public:
    DocumentPrinting(CHTARQDoc& document, QWidget* parent);
    ~DocumentPrinting();

    void Print();
    void PrintPreview();
    void PrintSetup();

private:
    CHTARQDoc& document_;
    QWidget* parent_;
    // Kept between jobs, so Print Setup's choices hold for the next print.
    std::unique_ptr<QPrinter> printer_;
};

} // namespace tarq
