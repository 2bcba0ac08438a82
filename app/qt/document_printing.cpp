#include "app/qt/document_printing.h"

namespace tarq {

DocumentPrinting::DocumentPrinting(CHTARQDoc& document, QWidget* parent)
    : document_(document), parent_(parent), printer_(std::make_unique<QPrinter>()) {}

DocumentPrinting::~DocumentPrinting() = default;

void DocumentPrinting::Print() {}
void DocumentPrinting::PrintPreview() {}
void DocumentPrinting::PrintSetup() {}

} // namespace tarq
