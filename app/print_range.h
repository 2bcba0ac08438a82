#pragma once

// Which sheets of a job to print, from the range the user chose in the print dialog.

#include <vector>

namespace tarq {

struct SheetRange {
    // The first and last sheet asked for, counted from 1; 0 for "from the first" and "to the
    // last", so {0, 0} is every sheet.
    int from = 0;
    int to = 0;
    bool lastFirst = false; // print in reverse order
};

// The sheets of a job of `count` sheets that `range` asks for, in printing order; a range
// beyond the job is cut to it, and one wholly beyond it asks for none.
std::vector<int> SheetsToPrint(int count, const SheetRange& range);

} // namespace tarq
