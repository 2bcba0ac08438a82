/*
 * Builds the list of sheet numbers to print from a range clamped to the job.
 */
#include "app/print_range.h"

#include <algorithm>

namespace tarq {

std::vector<int> SheetsToPrint(int count, const SheetRange& range) {
    const int first = std::max(range.from, 1);
    const int last = range.to == 0 ? count : std::min(range.to, count);
    std::vector<int> sheets;
    // For 5 sheets, {7, 9} gives first 7 and last 5, so nothing is added.
    for (int sheet = first; sheet <= last; ++sheet)
        sheets.push_back(sheet);
    if (range.lastFirst)
        std::reverse(sheets.begin(), sheets.end());
    return sheets;
}

} // namespace tarq
