#include "page/numerical_pagination.h"

#include "page/page_units.h"

namespace tarq {
namespace {

// Between the lowest baseline that fits and the bottom of the space: the last line's
// descenders and the frame's margin.
constexpr std::int64_t kBottomAllowance = Points(11);
// The one header line of a continued page.
constexpr std::int64_t kContinuedHeader = Points(15);

// The start of the page after the one that starts at item `first`: the last heading or entry
// that may open a page and whose successor still starts within `limit` decides. Returns
// laid.size() when the rest fits.
std::size_t PageBreak(std::span<const LaidUsageRow> laid, std::size_t first, std::int64_t limit,
                      std::int64_t textBottom) {
    std::size_t lastBreak = first;
    for (std::size_t item = first; item < laid.size(); ++item) {
        // A repeated vehicle has no names of its own: it stays with the entry it repeats.
        if (laid[item].kind == LaidRowKind::kRepeatedVehicle)
            continue;
        // A heading that opens the page keeps its first entry, so that no page is a heading
        // alone.
        if (item == first + 1 && laid[first].kind == LaidRowKind::kHeading)
            continue;
        if (laid[item].baseline > limit && lastBreak > first)
            return lastBreak;
        lastBreak = item;
    }
    if (lastBreak == first || textBottom <= limit)
        return laid.size();
    return lastBreak;
}

} // namespace

std::vector<NumericalPageSlice> PaginateUsage(std::span<const LaidUsageRow> laid,
                                              std::size_t rowCount, const PageRect& textExtent,
                                              std::int32_t availableHeight) {
    // Limits are baselines in the coordinates of the full layout, held in 64 bits so that no
    // available height can wrap them.
    const std::int64_t room = std::int64_t{availableHeight} + textExtent.top - kBottomAllowance;
    std::vector<NumericalPageSlice> pages;
    std::int64_t limit = room;
    std::size_t first = 0;
    for (;;) {
        const std::size_t next = PageBreak(laid, first, limit, textExtent.bottom);
        NumericalPageSlice page;
        page.firstRow = first < laid.size() ? laid[first].row : 0;
        page.rowCount = (next < laid.size() ? laid[next].row : rowCount) - page.firstRow;
        page.firstItem = first;
        page.itemCount = next - first;
        page.continued = !pages.empty();
        pages.push_back(page);
        if (next >= laid.size())
            return pages;
        limit = laid[next].baseline + room - kContinuedHeader;
        first = next;
    }
}

} // namespace tarq
