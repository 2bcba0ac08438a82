#pragma once

// The quote editing dialogs as their callers use them: each is shown until the user cancels
// or gives input that passes its checks; a refusal is shown and the dialog is asked again with
// what the user typed, so to the user it stays open.

#include "app/part_number_entry.h"
#include "platform/dialog_questions.h"
#include "platform/ui_services.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarq {

// The discount dialog opened on `discount`; the new percentage (0 to 95), empty on Cancel.
std::optional<std::int32_t> AskDiscountDialog(DialogQuestions& dialogs, UiServices& ui,
                                              std::int32_t discount);

struct LabourValues {
    std::int32_t hours = 0; // tenths of an hour
    std::int32_t rate = 0;  // cents per hour
};

// The labour dialog opened on `hours` (below 0 for none) and `rate`; empty on Cancel.
std::optional<LabourValues> AskLabourDialog(DialogQuestions& dialogs, UiServices& ui,
                                            std::int32_t hours, std::int32_t rate, bool canadian);

// The manual part quote dialog with `label` above the quantity; the new quantity (-8 to 9),
// empty on Cancel.
std::optional<std::int32_t> AskManualQuantityDialog(DialogQuestions& dialogs, UiServices& ui,
                                                    const std::string& label,
                                                    std::int32_t quantity);

// The part-number dialog over `entry`, stepping on the arrows; true on OK, with the part at
// the entry's position.
bool AskPartNumberDialog(DialogQuestions& dialogs, UiServices& ui, PartNumberEntry& entry);

// The currency and print header dialog opened on `form`; the form read on OK, empty on Cancel.
std::optional<HeaderForm> AskHeaderDialog(DialogQuestions& dialogs, UiServices& ui,
                                          HeaderForm form);

} // namespace tarq
