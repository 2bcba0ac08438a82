#pragma once

// The lookup wizard: the category dialog and the makes, models, model years and listings
// dialogs, driven as one state machine over a lookup session. Each choice is made on the
// session at once; Go Back keeps what was chosen, the extra buttons switch to lift supports or
// steering stabilizers, toggle the debug level or step to the next listing.

#include "lookup/htarq_lookup.h"
#include "platform/dialog_questions.h"
#include "platform/ui_services.h"

#include <functional>
#include <sstream>

namespace tarq {

// The wizard's mode on entry and return: 0 a new lookup, -1 resume at the deepest dialog that
// still offers a choice, -2 or less step to the next listing (set by the listings dialog's
// Next). Set to 1 when the user asked for a numerical listing.
inline constexpr int kWizardNew = 0;
inline constexpr int kWizardResume = -1;
inline constexpr int kWizardNextListing = -2;
inline constexpr int kWizardNumerical = 1;

struct WizardServices {
    DialogQuestions& dialogs;
    UiServices& ui;
    // The catalogue's diagnostic stream: a failed step that wrote to it is reported at once.
    std::ostringstream& diagnostics;
    // The new-user introduction, offered by the category dialog.
    std::function<void()> runIntroduction;
};

// Runs the wizard on `session` from `mode`. True when a listing was chosen, or when `mode`
// became kWizardNumerical; false when the user cancelled.
bool RunWizard(HTARQlookup& session, int& mode, const WizardServices& services);

// The name of a category in the "Reached end of " message.
const char* CategoryName(int category);

} // namespace tarq
