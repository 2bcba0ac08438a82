#include "cli/page_output.h"

#include "page/gdi_renderer.h"
#include "page/page_element.h"
#include "page/page_units.h"
#include "platform/qt/qt_page_file_writer.h"
#include "platform/ui_services.h"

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

// The output in device pixels and where the element's origin goes so that its extent, with
// the margin, starts at (0, 0).
struct Placement {
    PageFileSize size;
    PagePoint origin;
};

Placement PlacementFor(const PageRect& extent, int dpi) {
    const std::int32_t width = extent.Width() + 2 * kMargin;
    const std::int32_t height = extent.Height() + 2 * kMargin;
    return {{PageToDevice(width, dpi), PageToDevice(height, dpi), dpi},
            {kMargin - extent.left, kMargin - extent.top}};
}

void Draw(const PageElement& element, const Placement& placement, DeviceContext& device,
          std::ostream& diagnostics) {
    const int dpi = placement.size.dotsPerInch;
    DiagnosticUi ui(diagnostics);
    GdiRenderer renderer(dpi, dpi, device, kPaper, ui);
    renderer.SetClip({-1, -1, placement.size.width + 1, placement.size.height + 1});
    element.Draw(placement.origin, renderer);
}

} // namespace

std::optional<PageFileFormat> ParsePageFormat(std::string_view name) {
    if (name == "pdf")
        return PageFileFormat::kPdf;
    if (name == "png")
        return PageFileFormat::kPng;
    if (name == "svg")
        return PageFileFormat::kSvg;
    return std::nullopt;
}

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

bool WritePageFile(const PageElement& element, PageFileFormat format,
                   const std::filesystem::path& path, std::ostream& diagnostics,
                   std::string& error) {
    if (element.Extent().IsEmpty()) {
        error = "nothing to draw: the page is empty";
        return false;
    }
    const std::unique_ptr<PageFileWriter> writer = CreateQtPageFileWriter();
    const Placement placement = PlacementFor(element.Extent(), PageFormatResolution(format));
    return writer->Write(
        format, placement.size, path,
        [&](DeviceContext& device) { Draw(element, placement, device, diagnostics); }, error);
}

} // namespace tarq::cli
