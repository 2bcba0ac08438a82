/*
 * Formats stored tenths and cents as the dialog's opening texts and, on OK, parses the two edits
 * back into the same units.
 */
#include "app/labour_form.h"

#include "page/quote_entry.h"

#include <cstdio>

namespace tarq {

LabourQuestion LabourContent(std::int32_t hours, std::int32_t rate, bool canadian) {
    LabourQuestion question;
    // Hours of 15 open as "1.5"; a negative value leaves hoursText as LabourQuestion made it.
    question.hoursEnabled = hours >= 0;
    char text[32];
    if (hours >= 0) {
        std::snprintf(text, sizeof text, "%d.%01d", hours / 10, hours % 10);
        question.hoursText = text;
    }
    std::snprintf(text, sizeof text, "$%d.%02d", rate / 100, rate % 100);
    question.rateText = text;
    question.rateLabel = canadian ? "Rate\n(Canadian)" : "Rate\n(USD)";
    return question;
}

LabourRead ReadLabourAnswer(const LabourAnswer& answer) {
    LabourRead read;
    const ParsedAmount hours = ParseAmount(answer.hoursText, false);
    read.warnings = hours.warnings;
    // A negative value marks a refused amount: the return leaves accepted false and skips the
    // rate, so only the hours' warnings are shown.
    if (hours.value < 0)
        return read;
    const ParsedAmount rate = ParseAmount(answer.rateText, true);
    read.warnings.insert(read.warnings.end(), rate.warnings.begin(), rate.warnings.end());
    if (rate.value < 0)
        return read;
    read.accepted = true;
    read.hours = hours.value;
    read.rate = rate.value;
    return read;
}

} // namespace tarq
