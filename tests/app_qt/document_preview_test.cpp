// The print preview shows the sheets as they print: the second sheet of a listing with its
// quote under the same header and date block as the first.

#include "app/qt/document_printing.h"
#include "tests/app/printed_document_fixture.h"
#include "tests/app_qt/document_printing_fixture.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace tarq {
namespace {

using testing::PrintedDocument;

// The preview as it shows sheet `sheet`, the whole sheet in view.
QImage PreviewOfSheet(QPrintPreviewWidget& preview, int sheet) {
    preview.setCurrentPage(sheet);
    QApplication::processEvents();
    return preview.grab().toImage();
}

// How far the first text in the middle half of `image` lies below the top edge of the sheet it
// is on, in pixels; -1 for none. The middle half holds the sheet's centred text and none of
// its side edges, and the view may show the sheet anywhere, below the end of the one before.
int TextBelowSheetTop(const QImage& image) {
    const QRgb paper = qRgb(255, 255, 255);
    const int left = image.width() / 4;
    const int right = image.width() * 3 / 4;
    for (int y = 1; y < image.height(); ++y) {
        // Ink on paper: dark below white. A dark run across the whole middle is a sheet's
        // bottom edge and its shadow, not text.
        int ink = -1;
        int dark = 0;
        for (int x = left; x < right; ++x) {
            if (qGray(image.pixel(x, y)) >= 96)
                continue;
            ++dark;
            if (ink < 0 && image.pixel(x, y - 1) == paper)
                ink = x;
        }
        if (ink < 0 || dark > (right - left) / 2)
            continue;
        int top = y;
        while (top > 0 && image.pixel(ink, top - 1) == paper)
            --top;
        return y - top;
    }
    return -1;
}

using DocumentPreviewTest = DocumentPrintingTestBase;

TEST_F(DocumentPreviewTest, TheSecondSheetStartsWithTheHeaderAsTheFirstDoes) {
    PrintedDocument printed;
    printed.Start();
    printed.ShowListing(true);
    DocumentPrinting printing(printed.document(), nullptr);
    QPrinter printer(QPrinter::HighResolution);
    // A sheet too short for the listing and its quote together.
    printer.setPageLayout(QPageLayout(QPageSize(QSizeF(8.5, 4.5), QPageSize::Inch),
                                      QPageLayout::Portrait, QMarginsF(36, 36, 36, 36)));
    QPrintPreviewWidget preview(&printer);
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, &preview,
                     [&printing](QPrinter* sheets) { printing.PrintTo(*sheets); });
    preview.resize(800, 600);
    preview.setViewMode(QPrintPreviewWidget::SinglePageView);
    preview.show();
    preview.fitInView();
    preview.updatePreview();
    ASSERT_EQ(preview.pageCount(), 2);

    const int firstSheet = TextBelowSheetTop(PreviewOfSheet(preview, 1));
    ASSERT_GE(firstSheet, 0);
    EXPECT_EQ(TextBelowSheetTop(PreviewOfSheet(preview, 2)), firstSheet);
}

} // namespace
} // namespace tarq
