#pragma once

// The content logic of the currency and print header dialog: its labels after the currency
// and the checks of its OK.

#include "platform/dialog_questions.h"

#include <string>

namespace tarq {

struct HeaderFormLabels {
    std::string zipLabel;
    std::string stateLabel;
    bool zipDigitsOnly = true; // a US zip code takes digits only; a postal code any character
    friend bool operator==(const HeaderFormLabels&, const HeaderFormLabels&) = default;
};

HeaderFormLabels LabelsFor(bool canadian);

struct HeaderCheck {
    bool accepted = false;
    HeaderForm form;     // as read: the state cut to 2 characters, the zip to 7
    std::string message; // to show in a warning box when refused
};

// OK: the state (cut to 2 characters) must be empty or two upper-case letters.
HeaderCheck CheckHeaderForm(const HeaderForm& form);

} // namespace tarq
