/*
 * Draws page elements into pdf, png or svg files. An element's extent is first checked for
 * emptiness and size, then turned into a device size and an origin, and a file writer calls back
 * with a device context on which the element is drawn. The drawing goes to a staging path, and the
 * target is committed only after the writer succeeds. Several pages become one pdf, or one
 * numbered file each for png and svg.
 */
#include "cli/page_output.h"

#include "cli/safe_output.h"
#include "page/gdi_renderer.h"
#include "page/page_element.h"
#include "page/page_units.h"
#include "platform/qt/qt_page_file_writer.h"
#include "platform/ui_services.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace tarq::cli {
namespace {

constexpr std::int32_t kMargin = 4 * kPageUnitsPerPoint;
constexpr RgbColour kPaper = MakeRgb(255, 255, 255);

// Questions from the renderer go to the diagnostic stream; there is nobody to answer them.
class DiagnosticUi : public UiServices {
public:
    explicit DiagnosticUi(std::ostream& out) : out_(out) {}

    // The text is ended with a line break if it has none, so messages do not run together. A
    // question that offers more than OK is answered No, so the renderer must be able to go on
    // after a refusal.
    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons,
                              MessageIcon /*icon*/) override {
        out_ << text;
        if (text.empty() || text.back() != '\n')
            out_ << '\n';
        return buttons == MessageButtons::kOk ? MessageAnswer::kOk : MessageAnswer::kNo;
    }
    std::optional<FontChoice> ChooseFont() override { return std::nullopt; }
    std::optional<std::int32_t> AskQuantity(const std::string&, std::int32_t) override {
        return std::nullopt;
    }

private:
    std::ostream& out_;
};

// The output in device pixels and where the element's origin goes so that its extent, with
// the margin, starts at (0, 0).
struct Placement {
    PageFileSize size;
    PagePoint origin;
};

// Subtracting the extent's left and top cancels its offset: with left at 100 the origin is kMargin
// - 100, so the left edge lands at kMargin. The sums are 32-bit, so CheckPageFileSize must have
// passed the extent first.
Placement PlacementFor(const PageRect& extent, int dpi) {
    const std::int32_t width = extent.Width() + 2 * kMargin;
    const std::int32_t height = extent.Height() + 2 * kMargin;
    return {{PageToDevice(width, dpi), PageToDevice(height, dpi), dpi},
            {kMargin - extent.left, kMargin - extent.top}};
}

// The largest output of each kind: a png's pixels are held in memory while it is drawn, and
// no reader takes a pdf or svg page of hundreds of inches.
constexpr std::int64_t kLargestPngPixels = 100'000'000;
constexpr std::int64_t kLargestVectorSideInches = 200;

// False with a reason naming the size when the element, with its margins, would make a larger
// output than its format allows; checked before anything is allocated for it.
bool CheckPageFileSize(const PageRect& extent, PageFileFormat format, std::string& error) {
    // Widened to 64 bits before subtracting, because the difference of two 32-bit edges can itself
    // overflow 32 bits.
    const std::int64_t width = std::int64_t{extent.right} - extent.left + 2 * kMargin;
    const std::int64_t height = std::int64_t{extent.bottom} - extent.top + 2 * kMargin;
    const bool fitsPageUnits = width <= std::numeric_limits<std::int32_t>::max() &&
                               height <= std::numeric_limits<std::int32_t>::max();
    if (format == PageFileFormat::kPng) {
        const std::int64_t dpi = PageFormatResolution(format);
        // Adding half an inch's worth of units before the division rounds to the nearest pixel
        // instead of down. At 288 dots per inch, a width of 2.5 inches gives 720 pixels.
        const std::int64_t pixelsWide = (width * dpi + kPageUnitsPerInch / 2) / kPageUnitsPerInch;
        const std::int64_t pixelsHigh = (height * dpi + kPageUnitsPerInch / 2) / kPageUnitsPerInch;
        // The limit is on the area, not the sides: 10,000 x 10,000 pixels just passes, and so does
        // a long narrow page of the same area.
        if (fitsPageUnits && pixelsWide * pixelsHigh <= kLargestPngPixels)
            return true;
        error = "page of " + std::to_string(pixelsWide) + " x " + std::to_string(pixelsHigh) +
                " pixels is larger than a png may be (100 megapixels)";
        return false;
    }
    // Here each side is limited on its own, margins included; a side of exactly 200 inches still
    // passes.
    const std::int64_t largestSide = kLargestVectorSideInches * kPageUnitsPerInch;
    if (fitsPageUnits && width <= largestSide && height <= largestSide)
        return true;
    char size[64];
    std::snprintf(size, sizeof size, "%.1f x %.1f", static_cast<double>(width) / kPageUnitsPerInch,
                  static_cast<double>(height) / kPageUnitsPerInch);
    error = "page of " + std::string(size) + " inches is larger than a " +
            (format == PageFileFormat::kPdf ? "pdf" : "svg") + " page may be (200 inches a side)";
    return false;
}

void Draw(const PageElement& element, const Placement& placement, DeviceContext& device,
          std::ostream& diagnostics) {
    const int dpi = placement.size.dotsPerInch;
    DiagnosticUi ui(diagnostics);
    GdiRenderer renderer(dpi, dpi, device, kPaper, ui);
    // The clip reaches one pixel beyond the page on each side, so it does not cut anything at the
    // page's own edge.
    renderer.SetClip({-1, -1, placement.size.width + 1, placement.size.height + 1});
    element.Draw(placement.origin, renderer);
}

// Page `number` (from 1) of a page output written one file per page.
std::filesystem::path NumberedPagePath(const std::filesystem::path& path, std::size_t number) {
    std::filesystem::path numbered = path;
    numbered.replace_filename(path.stem().string() + "-" + std::to_string(number) +
                              path.extension().string());
    return numbered;
}

} // namespace

// The match is exact and case-sensitive, so "PDF" gives no format.
std::optional<PageFileFormat> ParsePageFormat(std::string_view name) {
    if (name == "pdf")
        return PageFileFormat::kPdf;
    if (name == "png")
        return PageFileFormat::kPng;
    if (name == "svg")
        return PageFileFormat::kSvg;
    return std::nullopt;
}

// Both the size check and the placement take their resolution from here, so they agree on the
// pixel count. Png and svg get 288 dots per inch, four per point, which makes an 8.5 x 11 inch
// page 2448 x 3168 pixels.
int PageFormatResolution(PageFileFormat format) {
    switch (format) {
    case PageFileFormat::kPdf:
        return 1200;
    case PageFileFormat::kPng:
    case PageFileFormat::kSvg:
        break;
    }
    return 4 * 72;
}

// The empty and size checks come before the output is opened, so a refused page never reaches the
// file system. On failure `error` holds the reason and Commit is not called.
bool WritePageFile(const PageElement& element, const std::string& title, PageFileFormat format,
                   const std::filesystem::path& path, std::ostream& diagnostics,
                   std::string& error) {
    if (element.Extent().IsEmpty()) {
        error = "nothing to draw: the page is empty";
        return false;
    }
    if (!CheckPageFileSize(element.Extent(), format, error))
        return false;
    OutputFile output;
    std::filesystem::path staging;
    if (!output.Open(path.string(), error) || !output.StagingPath(staging, error))
        return false;
    const std::unique_ptr<PageFileWriter> writer = CreateQtPageFileWriter();
    writer->SetDocumentTitle(title);
    const Placement placement = PlacementFor(element.Extent(), PageFormatResolution(format));
    if (!writer->Write(
            format, placement.size, staging,
            [&](DeviceContext& device) { Draw(element, placement, device, diagnostics); }, error)) {
        // The writer was given the staging path, so its message is reworded for the target path
        // that the caller knows.
        error = output.InTermsOfTarget(error);
        return false;
    }
    return output.Commit(error);
}

bool WritePageFiles(std::span<const PageElement* const> pages, const std::string& title,
                    PageFileFormat format, const std::filesystem::path& path,
                    std::ostream& diagnostics, std::string& error) {
    // A single empty page refuses the whole set, before any file is opened.
    if (pages.empty() || std::any_of(pages.begin(), pages.end(), [](const PageElement* page) {
            return page->Extent().IsEmpty();
        })) {
        error = "nothing to draw: the page is empty";
        return false;
    }
    const int dpi = PageFormatResolution(format);
    std::vector<PageFilePage> drawn;
    // All pages are checked before the first is written, and the size limit applies to each page
    // rather than to their sum. Nothing is drawn here; the stored functions run when the writer
    // calls them.
    for (const PageElement* page : pages) {
        if (!CheckPageFileSize(page->Extent(), format, error))
            return false;
        const Placement placement = PlacementFor(page->Extent(), dpi);
        // The page pointer and placement are captured by value because the function outlives this
        // loop step; the diagnostics stream is captured by reference and lasts for the whole call.
        drawn.push_back({placement.size, [page, placement, &diagnostics](DeviceContext& device) {
                             Draw(*page, placement, device, diagnostics);
                         }});
    }
    const std::unique_ptr<PageFileWriter> writer = CreateQtPageFileWriter();
    writer->SetDocumentTitle(title);
    std::filesystem::path staging;
    // Only pdf holds several pages in one file, so it alone writes to `path` itself. Png and svg
    // use numbered names even for a single page, which goes to "list-1.png" when `path` is
    // "list.png".
    if (format == PageFileFormat::kPdf) {
        OutputFile output;
        if (!output.Open(path.string(), error) || !output.StagingPath(staging, error))
            return false;
        if (!writer->WritePdfPages(staging, drawn, error)) {
            error = output.InTermsOfTarget(error);
            return false;
        }
        return output.Commit(error);
    }
    // One file per page, all put in place together or none.
    std::vector<OutputFile> outputs(drawn.size());
    for (std::size_t index = 0; index < drawn.size(); ++index) {
        OutputFile& output = outputs[index];
        if (!output.Open(NumberedPagePath(path, index + 1).string(), error) ||
            !output.StagingPath(staging, error))
            return false;
        if (!writer->Write(format, drawn[index].size, staging, drawn[index].draw, error)) {
            error = output.InTermsOfTarget(error);
            return false;
        }
    }
    // Reached only when every page has been written to its staging path; a failure on page 3
    // returns earlier, with pages 1 and 2 still uncommitted.
    return CommitTogether(outputs, error);
}

} // namespace tarq::cli
