/*
 * Computes where things go on a sheet, in two unit systems: PlacePrintBlocks works in page units,
 * and LayOutPrint converts its result to printer pixels and does the fitting tests there. The
 * content top follows from the lower of the two blocks, and the content's bottom then decides
 * between one sheet, two sheets or numerical pages. ListingSheetClip reads the finished layout to
 * give the band of a two-sheet listing.
 */
#include "app/print_layout.h"

#include "page/page_units.h"

#include <algorithm>

namespace tarq {
namespace {

constexpr std::int32_t kLeastSpare = Points(24);
constexpr std::int32_t kLargestGap = Points(12);
constexpr std::int32_t kHeaderToDate = Points(12);
constexpr std::int32_t kCrowdedHeaderLeft = Points(6);
// Measured from the header's width alone, so with the header starting at 6 points the space
// between the blocks is 12.
constexpr std::int32_t kCrowdedDateAfterHeader = Points(18);
constexpr std::int32_t kTopMargin = Points(12);
constexpr std::int32_t kBlocksToContent = Points(18);

DevicePoint ToDevice(const PagePoint& point, DeviceResolution resolution) {
    return {PageToDevice(point.x, resolution.x), PageToDevice(point.y, resolution.y)};
}

} // namespace

PrintBlocksPlacement PlacePrintBlocks(std::int32_t width, const PageRect& header,
                                      const PageRect& date) {
    const std::int32_t headerWidth = header.Width();
    const std::int32_t dateWidth = date.Width();
    const std::int32_t spare = width - headerWidth - dateWidth;
    std::int32_t headerLeft = kCrowdedHeaderLeft;
    std::int32_t dateLeft = headerWidth + kCrowdedDateAfterHeader;
    if (spare > kLeastSpare) {
        // A spare of 40 points gives a gap of 10; from 48 points on the gap stays at 12.
        const std::int32_t gap = std::min(spare / 4, kLargestGap);
        dateLeft = width - gap - dateWidth;
        const std::int32_t centred = (width - headerWidth) / 2;
        // In points, width 600 and date 100 put the date at 488. A header of 200 centres at 200
        // and ends at 400, within the limit of 476; one of 400 would end at 500, so it starts at
        // the gap, 12.
        headerLeft = centred + headerWidth <= dateLeft - kHeaderToDate ? centred : gap;
    }
    return {{headerLeft - header.left, kTopMargin}, {dateLeft - date.left, kTopMargin}};
}

PrintLayout LayOutPrint(const PrintRequest& request) {
    const DeviceResolution resolution = request.resolution;
    const std::int32_t width = DeviceToPage(request.printable.width, resolution.x);
    const PrintBlocksPlacement blocks = PlacePrintBlocks(width, request.header, request.date);

    PrintLayout layout;
    layout.header = ToDevice(blocks.header, resolution);
    layout.date = ToDevice(blocks.date, resolution);
    const std::int32_t blocksBottom = std::max(request.header.bottom, request.date.bottom);
    // The blocks' bottoms are measured from their origins, hence the top margin on top. It is
    // converted by itself, as it is for the origins, so both round alike.
    const int contentTop = PageToDevice(blocksBottom + kBlocksToContent, resolution.y) +
                           PageToDevice(kTopMargin, resolution.y);
    layout.content = {PageToDevice(request.extent.Width(), resolution.x),
                      PageToDevice(request.extent.Height(), resolution.y)};
    layout.contentOrigin = {(request.printable.width - layout.content.width) / 2, contentTop};

    const int contentBottom = contentTop + layout.content.height;
    // Content ending exactly at the sheet's bottom is already cut into pages here, while a listing
    // with a quote still counts as fitting.
    if (request.content == PrintedContent::kNumericalListing &&
        contentBottom >= request.printable.height) {
        layout.numericalPages = true;
        layout.numericalPageHeight =
            DeviceToPage(request.printable.height - contentTop, resolution.y);
    }
    if (request.content == PrintedContent::kListingQuote) {
        layout.splitHeight = PageToDevice(request.quoteHeight, resolution.y);
        if (contentBottom > request.printable.height)
            layout.sheets = 2;
    }
    return layout;
}

// With the content top at 300, height 1200 and split 300, sheet 1 shows rows 299 to 1201, and
// sheet 2 shows 301 to 601 with the content moved up 900.
SheetClip ListingSheetClip(const PrintLayout& layout, int sheet) {
    const DevicePoint origin = layout.contentOrigin;
    const int right = origin.x + layout.content.width;
    if (sheet == 1)
        return {{origin.x - 1, origin.y - 1, right + 1,
                 origin.y + layout.content.height - layout.splitHeight + 1},
                0};
    // The quote block starts at the content top of the second sheet; the top two pixels are
    // left out so the listing's last rule does not show above it.
    return {{origin.x - 1, origin.y + 2 - 1, right + 1, origin.y + layout.splitHeight + 1},
            layout.content.height - layout.splitHeight};
}

} // namespace tarq
