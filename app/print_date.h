#pragma once

// The date and time block printed at the top of every sheet, beside the print header: the
// date on one line, the time on the next, in the header's text style.

#include "page/text_element.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace tarq {

// The local calendar time of `time`; empty when it has none (a time beyond the calendar's
// years).
std::optional<std::tm> LocalTimeAt(std::time_t time);
// The local time now, as LocalTimeAt gives it.
std::optional<std::tm> CurrentLocalTime();

// Where a print job takes its time from; tests give a fixed one.
using LocalClock = std::function<std::optional<std::tm>()>;

struct PrintDateLines {
    std::string date; // "Dec 21, 2026"
    std::string time; // "05:10:01 AM"
    friend bool operator==(const PrintDateLines&, const PrintDateLines&) = default;
};

// The two lines, with English month names and AM/PM whatever locale the program runs in; a
// line that cannot be formatted, or both without a time, is empty.
PrintDateLines FormatPrintDate(const std::optional<std::tm>& time);

// Sets the two lines into `block`, the date line ended and the time line after it, so that an
// empty line still takes its place.
void BuildDateBlock(const PrintDateLines& lines, TextElement& block);

} // namespace tarq
