/*
 * Writes pages through WritePageFile and WritePageFiles into a temporary folder, then reads the
 * files back to check their size, placement and colour, or the error message when the page is
 * refused. Most tests share one small box whose expected coordinates can be worked out by hand. A
 * rendered SVG and a loaded PNG go through the same pixel check, so the two formats are held to
 * one geometry. Refusals are compared by their exact text, so rewording a message in the writer
 * means changing it here too.
 */
#include "cli/page_output.h"
#include "page/page_element.h"
#include "page/page_units.h"
#include "page/renderer.h"
#include "platform/device_context.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tarq::cli {
namespace {

// QRgb is laid out as 0xAARRGGBB. The alpha byte is FF, which is what pixel() returns for an RGB32
// image, so images are compared in that format.
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kWhite = 0xFFFFFFFF;

// A page of one blue box, 72 by 36 pt, whose extent does not start at the origin, so that a
// wrong placement shows as a box out of its place.
class BoxPage : public PageElement {
public:
    // The sides are left, top, right and bottom: 62 - (-10) = 72 pt wide and 41 - 5 = 36 pt high.
    BoxPage() { SetExtent({Points(-10), Points(5), Points(62), Points(41)}); }
    explicit BoxPage(const PageRect& extent) { SetExtent(extent); }

    // The box fills its whole extent, so its painted edges show where the writer put the page. For
    // example, an origin of (14, -1) pt brings the corner at (-10, 5) to (4, 4), just inside a 4
    // pt margin.
    void Draw(const PagePoint& origin, Renderer& renderer) const override {
        const PageRect box = Offset(Extent(), origin);
        renderer.RenderRect(box.left, box.top, box.right, box.bottom,
                            static_cast<std::int32_t>(MakeRgb(0, 0, 255)), 0, 0);
    }
};

class PageOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's files.
        // Tests within one process reuse the name, which works because TearDown removes the folder
        // after each.
        directory_ = std::filesystem::temp_directory_path() /
                     ("tarq_page_output_" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory_);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    // Writes the box page; the message, if any, goes to the failure output.
    std::filesystem::path Write(PageFileFormat format, const std::string& name) {
        const std::filesystem::path path = directory_ / name;
        std::ostringstream diagnostics;
        std::string error;
        // A function that returns a value cannot use ASSERT_TRUE, so after a failed write the path
        // is still returned and the caller goes on to read it.
        EXPECT_TRUE(WritePageFile(page_, "Box page", format, path, diagnostics, error)) << error;
        EXPECT_EQ(diagnostics.str(), "");
        return path;
    }

    static std::string Contents(const std::filesystem::path& path) {
        // Binary mode keeps the bytes as written. A file that cannot be opened gives an empty
        // string, not an error.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The box, 72 by 36 pt, with a 4 pt margin all round is 80 by 44 pt: at 288 dpi, four
    // pixels per point, 320 by 176 pixels with the box from (16, 16) to (304, 160).
    static void ExpectBoxImage(const QImage& image) {
        // A wrong size ends only this helper, before pixels outside the image are read; the
        // calling test carries on.
        ASSERT_EQ(image.size(), QSize(320, 176));
        // The box covers columns 16 to 303 and rows 16 to 159. The corner samples lie one pixel
        // inside it and the white ones leave at least two pixels between, so a softened edge does
        // not matter but a shifted box does.
        EXPECT_EQ(image.pixel(17, 17), kBlue);
        EXPECT_EQ(image.pixel(302, 158), kBlue);
        EXPECT_EQ(image.pixel(160, 88), kBlue);
        EXPECT_EQ(image.pixel(13, 88), kWhite);
        EXPECT_EQ(image.pixel(306, 88), kWhite);
        EXPECT_EQ(image.pixel(160, 13), kWhite);
        EXPECT_EQ(image.pixel(160, 163), kWhite);
    }

    BoxPage page_;
    std::filesystem::path directory_;
};

TEST_F(PageOutputTest, PngIsTheMarginedPageAtFourTimes72Dpi) {
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(Write(PageFileFormat::kPng, "page.png").string()),
                           "PNG"));
    ExpectBoxImage(image.convertToFormat(QImage::Format_RGB32));
    // 288 dpi in dots per metre.
    EXPECT_EQ(image.dotsPerMeterX(), 11339);
    // 288 / 0.0254 is about 11338.6, and PNG stores whole pixels per metre, hence 11339.
    EXPECT_EQ(image.dotsPerMeterY(), 11339);
}

TEST_F(PageOutputTest, PdfIsOnePageOfTheMarginedSizeInPoints) {
    const std::string pdf = Contents(Write(PageFileFormat::kPdf, "page.pdf"));
    ASSERT_TRUE(pdf.starts_with("%PDF-"));
    EXPECT_NE(pdf.rfind("%%EOF"), std::string::npos);
    EXPECT_NE(pdf.find("/Count 1"), std::string::npos);
    // The box must start at 0 0; the two groups capture width and height, 72 + 8 = 80 and 36 + 8 =
    // 44 pt with the margins.
    const std::regex mediaBox(R"(/MediaBox \[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(pdf, match, mediaBox));
    EXPECT_NEAR(std::stod(match[1]), 80, 0.01);
    EXPECT_NEAR(std::stod(match[2]), 44, 0.01);
}

TEST_F(PageOutputTest, SvgCoordinatesAreThePngPixels) {
    // The file is written before the application below exists, so the write cannot come to depend
    // on it.
    const std::filesystem::path path = Write(PageFileFormat::kSvg, "page.svg");
    // Parsing and painting the file needs an application of our own.
    static int argc = 1;
    // QGuiApplication keeps references to argc and argv, so both must outlive it, and the name
    // must be a writable array.
    static char name[] = "tarq_cli_tests";
    static char* argv[] = {name, nullptr};
    // This must come before the application is constructed, which picks its platform then. A value
    // already set is kept; otherwise offscreen lets the test run without a display.
    if (!std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QSvgRenderer svg(QString::fromStdString(path.string()));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox(), QRect(0, 0, 320, 176));
    QImage image(320, 176, QImage::Format_RGB32);
    // A new QImage has undefined contents, so the margin would be arbitrary wherever the SVG
    // paints nothing.
    image.fill(Qt::white);
    {
        // The painter must be destroyed, ending its work on the image, before the pixels are read.
        QPainter painter(&image);
        svg.render(&painter);
    }
    ExpectBoxImage(image);
}

// Several pages: one PDF document of pages each sized to its own element, or numbered PNG and
// SVG files.
TEST_F(PageOutputTest, SeveralPagesAreOnePdfOrNumberedImageFiles) {
    // With margins this page is 80 by 100 pt, as wide as the first but taller, so a size shared
    // between pages would show.
    const BoxPage tall({0, 0, Points(72), Points(92)});
    const std::vector<const PageElement*> pages = {&page_, &tall};
    std::ostringstream diagnostics;
    std::string error;
    ASSERT_TRUE(WritePageFiles(pages, "Pages", PageFileFormat::kPdf, directory_ / "pages.pdf",
                               diagnostics, error))
        << error;
    const std::string pdf = Contents(directory_ / "pages.pdf");
    EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
    const std::regex mediaBox(R"(/MediaBox \[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])");
    std::vector<std::pair<double, double>> sizes;
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), mediaBox);
         it != std::sregex_iterator(); ++it)
        sizes.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    // Compared exactly and in page order, without the tolerance used for the single page.
    EXPECT_EQ(sizes, (std::vector<std::pair<double, double>>{{80, 44}, {80, 100}}));

    ASSERT_TRUE(WritePageFiles(pages, "Pages", PageFileFormat::kPng, directory_ / "pages.png",
                               diagnostics, error))
        << error;
    QImage first;
    // Numbers start at 1 and go before the extension; the path as given is not created.
    ASSERT_TRUE(first.load(QString::fromStdString((directory_ / "pages-1.png").string()), "PNG"));
    ExpectBoxImage(first.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(QImage(QString::fromStdString((directory_ / "pages-2.png").string())).size(),
              QSize(320, 400));
    EXPECT_FALSE(std::filesystem::exists(directory_ / "pages.png"));
    EXPECT_EQ(diagnostics.str(), "");

    // An empty page among them: nothing is written.
    const PageElement empty;
    // The drawable page comes first, so this fails if pages are written before all of them are
    // checked.
    const std::vector<const PageElement*> withEmpty = {&page_, &empty};
    EXPECT_FALSE(WritePageFiles(withEmpty, "", PageFileFormat::kSvg, directory_ / "empty.svg",
                                diagnostics, error));
    EXPECT_EQ(error, "nothing to draw: the page is empty");
    EXPECT_FALSE(std::filesystem::exists(directory_ / "empty-1.svg"));
}

TEST_F(PageOutputTest, RefusesAnEmptyPageAndAnUnwritablePath) {
    const std::filesystem::path missing = directory_ / "no such folder" / "page";
    for (PageFileFormat format :
         {PageFileFormat::kPdf, PageFileFormat::kPng, PageFileFormat::kSvg}) {
        std::ostringstream diagnostics;
        std::string error;
        EXPECT_FALSE(
            WritePageFile(PageElement(), "", format, directory_ / "empty", diagnostics, error));
        EXPECT_EQ(error, "nothing to draw: the page is empty");
        EXPECT_FALSE(std::filesystem::exists(directory_ / "empty"));

        // Cleared so that the message of the first refusal cannot stand in for the second.
        error.clear();
        EXPECT_FALSE(WritePageFile(page_, "", format, missing, diagnostics, error));
        EXPECT_EQ(error, "cannot write " + missing.string() + ": No such file or directory");
    }
}

// A page too large for its format is refused with its size before anything is drawn or
// allocated for it, alone or in a document of pages; the largest page a vector format allows is
// still written.
TEST_F(PageOutputTest, RefusesAPageLargerThanItsFormatAllows) {
    // Page units per pixel at 288 dpi, and the 4 pt margin on either side.
    constexpr std::int32_t kPixel = kPageUnitsPerInch / 288;
    constexpr std::int32_t kMargins = 2 * Points(4);
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* what;
        PageFileFormat format;
        PageRect extent;
        std::string error; // empty: written
    };
    // The writer adds the margins itself, so they are subtracted here: 10001 * kPixel - kMargins
    // comes out at 10001 pixels, and 10001 x 10000 is just past 100 million. Extents from -kMost
    // to kMost are wider than an int32 can hold, so their size has to be worked out in a wider
    // type. The 200 inch case shows that the limit itself is still allowed.
    const std::vector<Case> cases = {
        {"png past 100 megapixels",
         PageFileFormat::kPng,
         {0, 0, 10001 * kPixel - kMargins, 10000 * kPixel - kMargins},
         "page of 10001 x 10000 pixels is larger than a png may be (100 megapixels)"},
        {"png a long title wide",
         PageFileFormat::kPng,
         {0, 0, 199555 * kPixel - kMargins, 600 * kPixel - kMargins},
         "page of 199555 x 600 pixels is larger than a png may be (100 megapixels)"},
        {"png wider than page units reach",
         PageFileFormat::kPng,
         {-kMost, 0, kMost, 100 * kPixel - kMargins},
         "page of 419462 x 100 pixels is larger than a png may be (100 megapixels)"},
        {"pdf of 200 inches a side",
         PageFileFormat::kPdf,
         {0, 0, 200 * kPageUnitsPerInch - kMargins, 200 * kPageUnitsPerInch - kMargins},
         ""},
        {"pdf past 200 inches",
         PageFileFormat::kPdf,
         {0, 0, 2 * kPageUnitsPerInch, 201 * kPageUnitsPerInch - kMargins},
         "page of 2.1 x 201.0 inches is larger than a pdf page may be (200 inches a side)"},
        {"svg of all page units",
         PageFileFormat::kSvg,
         {-kMost, -kMost, kMost, kMost},
         "page of 1456.5 x 1456.5 inches is larger than a svg page may be (200 inches a side)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A plain element with an extent counts as a page even though it has no box to draw, so
        // size alone decides each case.
        PageElement page;
        page.SetExtent(c.extent);
        const std::filesystem::path path = directory_ / "large";
        std::ostringstream diagnostics;
        std::string error;
        EXPECT_EQ(WritePageFile(page, "", c.format, path, diagnostics, error), c.error.empty());
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(std::filesystem::exists(path), c.error.empty());
        // Removes the one file that is written, so the next call starts without it; removing a
        // path that does not exist is no error.
        std::filesystem::remove(path);

        // Documents of several pages are held to the same limits, page by page.
        const PageElement* pages[] = {&page};
        error.clear();
        EXPECT_EQ(WritePageFiles(pages, "", c.format, path, diagnostics, error), c.error.empty());
        EXPECT_EQ(error, c.error);
        std::filesystem::remove(path);
    }
}

} // namespace
} // namespace tarq::cli
