#pragma once

// The content logic of the labour dialog: the texts it opens with and the reading of its OK.

#include "platform/dialog_questions.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarq {

// Hours in tenths ("1.5"; none when below 0, and the hours edit is disabled), the rate in
// cents ("$45.00") and the label beside the rate after the currency.
LabourQuestion LabourContent(std::int32_t hours, std::int32_t rate, bool canadian);

struct LabourRead {
    bool accepted = false;
    std::int32_t hours = 0; // tenths of an hour
    std::int32_t rate = 0;  // cents per hour
    // The notices and refusals to show in warning boxes, in order.
    std::vector<std::string_view> warnings;
};

// OK: the hours with one decimal, then the rate with two; a refused amount keeps the dialog
// open. The hours are read even from a disabled edit (empty gives 0).
LabourRead ReadLabourAnswer(const LabourAnswer& answer);

} // namespace tarq
