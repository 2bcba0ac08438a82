#pragma once

// One print job of the document's page, run as the printing framework runs it: Begin lays the
// page out on the printer and counts the sheets, PrintPage draws one sheet, End lets the
// layout go. Every sheet carries the print header and the date and time block at its top; a
// listing whose quote does not fit goes on two sheets, the second starting with the quote; a
// numerical listing too tall for a sheet is printed in the pages its page set cuts it into.
//
//   PrintJob job(document, ui);
//   job.Prepare();                     // before the print dialog opens
//   const int sheets = job.Begin(resolution, printable);
//   for (int sheet = 1; sheet <= sheets; ++sheet)
//       job.PrintPage(sheet, printer, clip);
//   job.End();

#include "app/htarq_doc.h"
#include "app/print_date.h"
#include "app/print_layout.h"
#include "page/numerical_listing_page_set.h"
#include "page/text_element.h"
#include "platform/device_context.h"
#include "platform/ui_services.h"

#include <optional>
#include <vector>

namespace tarq {

// Limits what reaches the printer, beyond the renderer's own choice of what to draw: the
// device context leaves clipping to whoever owns the surface it draws on.
class PrintClip {
public:
    virtual ~PrintClip() = default;
    // Drawing reaches only `rect`, in device pixels, until Clear.
    virtual void ClipTo(const DeviceRect& rect) = 0;
    virtual void Clear() = 0;
};

class PrintJob {
public:
    // `ui` answers the renderer's messages; `clock` gives the time stamped on the sheets.
    PrintJob(CHTARQDoc& document, UiServices& ui, LocalClock clock = CurrentLocalTime);

    // Makes sure the print header exists, which shows the currency and header dialog while
    // the user has never given a state and zip. Call it before a print or preview dialog
    // opens, never while painting.
    void Prepare();

    // Stamps the date and time and lays the document's page out on a printable area of
    // `printable` pixels at `resolution`. Returns the number of sheets, at least 1.
    int Begin(DeviceResolution resolution, DeviceSize printable);
    int SheetCount() const { return sheetCount_; }
    // Draws sheet `sheet` (1 to the count) on `printer`. Outside Begin and End, or for a sheet
    // beyond the count, nothing is drawn.
    void PrintPage(int sheet, DeviceContext& printer, PrintClip& clip);
    void End();

    // The layout of the job begun; empty outside Begin and End.
    const std::optional<PrintLayout>& Layout() const { return layout_; }
    const TextElement& DateBlock() const { return dateBlock_; }

private:
    PrintRequest RequestFor(DeviceResolution resolution, DeviceSize printable) const;
    // The numerical listing's pages when it is to be printed in pages; none otherwise.
    std::vector<NumericalListingPageSet> PrintedPages() const;
    // `point` in page units at the job's resolution.
    PagePoint ToPage(DevicePoint point) const;
    void DrawContent(int sheet, Renderer& renderer, PrintClip& clip) const;

    CHTARQDoc& document_;
    UiServices& ui_;
    LocalClock clock_;

    TextElement dateBlock_;
    DeviceResolution resolution_;
    DeviceSize printable_;
    std::optional<PrintLayout> layout_;
    std::vector<NumericalListingPageSet> numericalPages_;
    int sheetCount_ = 0;
};

} // namespace tarq
