/*
 * Turns the document's current page into printed sheets. Begin builds the date block before the
 * layout, because the block's extent goes into the layout request, then cuts a tall numerical
 * listing into pages and takes the sheet count from them. PrintPage draws the two top blocks and
 * leaves the rest to DrawContent, which picks a cut page, the whole page or one band of a split
 * listing. Both read the resolution, layout and pages that Begin stored, so Begin must run first.
 */
#include "app/print_job.h"

#include "page/gdi_renderer.h"
#include "page/page_units.h"

namespace tarq {
namespace {

constexpr RgbColour kPaper = MakeRgb(255, 255, 255);
constexpr PageColour kBlackText = 0;

// The origin at which `element` draws with the top-left corner of its extent at `corner`.
PagePoint CornerAt(const PageElement& element, const PagePoint& corner) {
    // An extent need not start at the origin: with left at -50 and the corner at 100 the origin
    // becomes 150, which puts the left edge back on 100.
    return {corner.x - element.Extent().left, corner.y - element.Extent().top};
}

} // namespace

PrintJob::PrintJob(CHTARQDoc& document, UiServices& ui, LocalClock clock)
    : document_(document), ui_(ui), clock_(std::move(clock)) {}

void PrintJob::Prepare() {
    document_.EditUserInfo(UserInfoMode::kForPrinting);
}

int PrintJob::Begin(DeviceResolution resolution, DeviceSize printable) {
    resolution_ = resolution;
    printable_ = printable;
    BuildDateBlock(FormatPrintDate(clock_()), dateBlock_);
    layout_ = LayOutPrint(RequestFor(resolution, printable));
    numericalPages_ = PrintedPages();
    // The layout leaves its count at 1 for a numerical listing, so the cut pages decide here. With
    // no pages the layout's count stands and DrawContent draws the page whole.
    sheetCount_ =
        numericalPages_.empty() ? layout_->sheets : static_cast<int>(numericalPages_.size());
    return sheetCount_;
}

void PrintJob::End() {
    layout_.reset();
    numericalPages_.clear();
    sheetCount_ = 0;
}

PrintRequest PrintJob::RequestFor(DeviceResolution resolution, DeviceSize printable) const {
    PrintRequest request;
    request.printable = printable;
    request.resolution = resolution;
    request.header = document_.PrintHeader().Extent();
    request.date = dateBlock_.Extent();
    const Page* page = document_.CurrentPage();
    if (page == nullptr)
        return request;
    request.extent = page->Extent();
    const ListingPresentation* listing = document_.Presentation();
    if (listing != nullptr && listing->QuoteHeight() > 0) {
        request.content = PrintedContent::kListingQuote;
        request.quoteHeight = listing->QuoteHeight();
    } else if (page == &document_.NumericalPage() &&
               document_.NumericalPage().State() == NumericalPageState::kUsages) {
        request.content = PrintedContent::kNumericalListing;
    }
    return request;
}

std::vector<NumericalListingPageSet> PrintJob::PrintedPages() const {
    const HTARQlookup* usage = document_.UsageSession();
    // Reads layout_ unchecked, so Begin calls this after storing the layout.
    if (!layout_->numericalPages || usage == nullptr)
        return {};
    const NumericalListingPageSet& page = document_.NumericalPage();
    const std::vector<NumericalPageSlice> slices = page.Paginate(layout_->numericalPageHeight);
    return page.BuildPrintedPages(usage->catalog(), usage->listings(), slices);
}

PagePoint PrintJob::ToPage(DevicePoint point) const {
    return {DeviceToPage(point.x, resolution_.x), DeviceToPage(point.y, resolution_.y)};
}

void PrintJob::PrintPage(int sheet, DeviceContext& printer, PrintClip& clip) {
    // Also keeps the index sheet - 1 in DrawContent within numericalPages_.
    if (!layout_ || sheet < 1 || sheet > sheetCount_)
        return;
    // A new renderer for the sheet, so a band clip set on the sheet before does not carry over.
    GdiRenderer renderer(resolution_.x, resolution_.y, printer, kPaper, ui_);
    renderer.SetTextColor(kBlackText);
    renderer.SetClip({-1, -1, printable_.width + 1, printable_.height + 1});
    // Both blocks lie above the content top and must be drawn before DrawContent narrows the clip
    // to a band.
    document_.PrintHeader().Draw(ToPage(layout_->header), renderer);
    dateBlock_.Draw(ToPage(layout_->date), renderer);
    DrawContent(sheet, renderer, clip);
}

void PrintJob::DrawContent(int sheet, Renderer& renderer, PrintClip& clip) const {
    const DevicePoint content = layout_->contentOrigin;
    if (!numericalPages_.empty()) {
        const NumericalListingPageSet& page = numericalPages_[sheet - 1];
        page.Draw(CornerAt(page, ToPage(content)), renderer);
        return;
    }
    const Page* page = document_.CurrentPage();
    if (page == nullptr)
        return;
    if (layout_->sheets == 1) {
        page->Draw(CornerAt(*page, ToPage(content)), renderer);
        return;
    }
    // The listing and its quote split over two sheets: each sheet shows its band of the
    // content and nothing else, the quote's band moved up to the content top.
    const SheetClip band = ListingSheetClip(*layout_, sheet);
    renderer.SetClip(band.clip);
    clip.ClipTo(band.clip);
    // With the content top at 300 and a shift of 900 the page's corner lands at -600, so a quote
    // starting 900 down the page appears at 300.
    page->Draw(CornerAt(*page, ToPage({content.x, content.y - band.shiftUp})), renderer);
    // Left in place, the clip would cut off the blocks at the top of the next sheet.
    clip.Clear();
}

} // namespace tarq
