/*
 * Picks the header dialog's labels by currency and checks its entries on a copy, so the caller's
 * form stays unchanged.
 */
#include "app/header_form.h"

namespace tarq {
namespace {

constexpr std::size_t kStateLength = 2;
constexpr std::size_t kZipLength = 7;

bool IsStateCode(const std::string& state) {
    if (state.empty())
        return true;
    if (state.size() != kStateLength)
        return false;
    for (char ch : state) {
        if (ch < 'A' || ch > 'Z')
            return false;
    }
    return true;
}

} // namespace

HeaderFormLabels LabelsFor(bool canadian) {
    if (canadian)
        return {"&Postal code:", "&Province:", false};
    return {"&Zip code:", "&State:", true};
}

HeaderCheck CheckHeaderForm(const HeaderForm& form) {
    HeaderCheck check{false, form, {}};
    // The cut comes before the check: "CAL" becomes "CA" and passes, while "C" stays one character
    // and is refused. Starting at 0 keeps substr valid for an empty string.
    check.form.state = form.state.substr(0, kStateLength);
    if (!IsStateCode(check.form.state)) {
        check.message = form.canadian ? "Enter 2 letter province abreviation."
                                      : "Enter 2 letter state abreviation.";
        return check;
    }
    check.form.zip = form.zip.substr(0, kZipLength);
    check.accepted = true;
    return check;
}

} // namespace tarq
