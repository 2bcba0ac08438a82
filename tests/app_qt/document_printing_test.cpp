// Printing to PDF files as the print dialog would once accepted: the sheets of a listing with
// its quote and of a long numerical listing, the page range honoured, and a printer that
// cannot start.

#include "app/qt/document_printing.h"
#include "tests/app/printed_document_fixture.h"
#include "tests/app_qt/document_printing_fixture.h"
#include "tests/cli/scratch_files.h"

#include <QPageLayout>
#include <QPageSize>
#include <filesystem>
#include <regex>

namespace tarq {
namespace {

namespace fs = std::filesystem;
using testing::PrintedDocument;

// The page objects of a PDF ("/Type /Page", not the "/Type /Pages" tree).
int PdfPages(const fs::path& path) {
    const std::string pdf = cli::testing::ReadFile(path);
    static const std::regex page(R"(/Type\s*/Page(?![a-zA-Z]))");
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

class DocumentPrintingTest : public DocumentPrintingTestBase {
protected:
    void TearDown() override { fs::remove_all(folder_); }

    // A PDF printer on paper `heightInches` high, a letter sheet's width, with half-inch
    // margins.
    std::unique_ptr<QPrinter> PdfPrinter(const std::string& name, double heightInches) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString((folder_ / name).string()));
        printer->setPageLayout(QPageLayout(QPageSize(QSizeF(8.5, heightInches), QPageSize::Inch),
                                           QPageLayout::Portrait, QMarginsF(36, 36, 36, 36)));
        return printer;
    }

    // The sheets a job has on `printer`.
    static int SheetsOn(PrintedDocument& printed, QPrinter& printer) {
        PrintJob job(printed.document(), printed.ui);
        job.Prepare();
        return job.Begin({printer.logicalDpiX(), printer.logicalDpiY()},
                         {printer.width(), printer.height()});
    }

    const fs::path folder_ = cli::testing::MakeScratchDirectory("tarq_document_printing");
};

TEST_F(DocumentPrintingTest, AListingWithItsQuotePrintsOnOneOrTwoSheets) {
    PrintedDocument printed;
    printed.Start();
    printed.ShowListing(true);
    DocumentPrinting printing(printed.document(), nullptr);

    const std::unique_ptr<QPrinter> letter = PdfPrinter("letter.pdf", 11);
    ASSERT_TRUE(printing.PrintTo(*letter));
    EXPECT_EQ(PdfPages(folder_ / "letter.pdf"), 1);

    const std::unique_ptr<QPrinter> short_ = PdfPrinter("short.pdf", 4.5);
    ASSERT_EQ(SheetsOn(printed, *short_), 2);
    ASSERT_TRUE(printing.PrintTo(*short_));
    EXPECT_EQ(PdfPages(folder_ / "short.pdf"), 2);
}

TEST_F(DocumentPrintingTest, ALongNumericalListingPrintsEverySheetOrTheRangeAsked) {
    PrintedDocument printed(100);
    printed.Start();
    printed.ShowNumericalListing();
    DocumentPrinting printing(printed.document(), nullptr);

    const std::unique_ptr<QPrinter> all = PdfPrinter("all.pdf", 11);
    const int sheets = SheetsOn(printed, *all);
    ASSERT_GE(sheets, 2);
    ASSERT_TRUE(printing.PrintTo(*all));
    EXPECT_EQ(PdfPages(folder_ / "all.pdf"), sheets);

    const std::unique_ptr<QPrinter> second = PdfPrinter("second.pdf", 11);
    second->setPrintRange(QPrinter::PageRange);
    second->setFromTo(2, 2);
    ASSERT_TRUE(printing.PrintTo(*second));
    EXPECT_EQ(PdfPages(folder_ / "second.pdf"), 1);

    // A range past the last sheet prints nothing, and writes no file.
    const std::unique_ptr<QPrinter> beyond = PdfPrinter("beyond.pdf", 11);
    beyond->setPrintRange(QPrinter::PageRange);
    beyond->setFromTo(sheets + 1, sheets + 2);
    EXPECT_TRUE(printing.PrintTo(*beyond));
    EXPECT_FALSE(fs::exists(folder_ / "beyond.pdf"));
}

// The header dialog, when it is due, comes before the print or preview dialog opens, never
// while a sheet is drawn.
TEST_F(DocumentPrintingTest, TheHeaderIsAskedForBeforeThePrintOrPreviewDialogOpens) {
    PrintedDocument printed;
    printed.store.Put(kUserSection, kStateZipKey, "ON");
    printed.Start();
    DocumentPrinting printing(printed.document(), nullptr);
    std::size_t headerDialogsBefore = 0;
    const auto closeNoting = [&] {
        QTimer::singleShot(0, [&] {
            headerDialogsBefore = printed.dialogs.ShownOf<HeaderForm>().size();
            if (QWidget* dialog = QApplication::activeModalWidget())
                dialog->close();
        });
    };

    printed.Answer({HeaderAnswer{false, {}}});
    closeNoting();
    printing.Print();
    EXPECT_EQ(headerDialogsBefore, 1u);

    printed.store.Put(kUserSection, kStateZipKey, "ON");
    printed.Answer({HeaderAnswer{false, {}}});
    closeNoting();
    printing.PrintPreview();
    EXPECT_EQ(headerDialogsBefore, 1u);
    EXPECT_EQ(printed.dialogs.ShownOf<HeaderForm>().size(), 1u);
}

TEST_F(DocumentPrintingTest, APrinterThatCannotStartIsReported) {
    PrintedDocument printed;
    printed.Start();
    DocumentPrinting printing(printed.document(), nullptr);
    const std::unique_ptr<QPrinter> printer = PdfPrinter("no/such/folder/page.pdf", 11);
    CloseNextBox();
    EXPECT_FALSE(printing.PrintTo(*printer));
    EXPECT_EQ(boxesClosed_, 1);
}

} // namespace
} // namespace tarq
