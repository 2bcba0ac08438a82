#pragma once

// The arithmetic of printing a page: where the print header and the date block go at the top
// of the sheet, where the content starts, how many sheets it takes, and how a listing with its
// quote is split over two sheets.

#include "app/view_zoom.h"
#include "page/page_geometry.h"
#include "platform/device_context.h"

#include <cstdint>

namespace tarq {

// The two blocks' origins (the first baselines' left ends), in page units from the top left
// of the printable area.
struct PrintBlocksPlacement {
    PagePoint header;
    PagePoint date;
    friend bool operator==(const PrintBlocksPlacement&, const PrintBlocksPlacement&) = default;
};

// Places the header block (`header`, its extent about its origin) and the date block on a
// printable width of `width` page units. With little room to spare both go from the left
// edge; otherwise the date block keeps a gap to the right edge and the header is centred when
// it then still ends at least 12 points before the date block, else kept the gap from the
// left edge. Both baselines are 12 points below the top.
PrintBlocksPlacement PlacePrintBlocks(std::int32_t width, const PageRect& header,
                                      const PageRect& date);

// What a page shown in the view is, for printing.
enum class PrintedContent {
    kOther,            // the start page, or a listing without a quote
    kListingQuote,     // a listing with its quote block
    kNumericalListing, // the usages of a part
};

struct PrintRequest {
    DeviceSize printable; // pixels
    DeviceResolution resolution;
    PageRect header; // the print header block's extent about its origin
    PageRect date;   // the date block's extent about its origin
    PageRect extent; // the page's extent
    PrintedContent content = PrintedContent::kOther;
    std::int32_t quoteHeight = 0; // the quote block's height, page units
};

// The print layout of one job, in printer pixels.
struct PrintLayout {
    DevicePoint header; // the blocks' origins
    DevicePoint date;
    DevicePoint contentOrigin;
    DeviceSize content;
    // The part of the content that goes to the second sheet (the quote block).
    int splitHeight = 0;
    int sheets = 1;
    // A numerical listing too long for one sheet is laid out in pages of this height below the
    // content top (page units); the sheets are then as many as those pages.
    bool numericalPages = false;
    std::int32_t numericalPageHeight = 0;
    friend bool operator==(const PrintLayout&, const PrintLayout&) = default;
};

PrintLayout LayOutPrint(const PrintRequest& request);

// Where sheet 1 or 2 of a listing split from its quote draws: the clip rectangle, grown by one
// pixel, and how far the content moves up.
struct SheetClip {
    DeviceRect clip;
    int shiftUp = 0;
    friend bool operator==(const SheetClip&, const SheetClip&) = default;
};

SheetClip ListingSheetClip(const PrintLayout& layout, int sheet);

} // namespace tarq
