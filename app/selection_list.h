#pragma once

// The content of the lookup wizard's selection-list dialogs (makes, models, model years and
// listings): title, description, lines, the line selected on opening and the extra button,
// all read from the lookup session. The dialog's OK needs a selection.

#include "lookup/htarq_lookup.h"
#include "platform/dialog_questions.h"
#include "platform/ui_services.h"

#include <string>
#include <string_view>

namespace tarq {

inline constexpr int kMakesDialog = 136;
inline constexpr int kModelsDialog = 137;
inline constexpr int kYearsDialog = 138;
inline constexpr int kListingsDialog = 139;

inline constexpr std::string_view kSelectionRequiredMessage = "Please make a selection.";

// The make's name as it begins a title: cut at the blank before "TRUCK", or at the first "["
// when "TRUCK" follows a "]"; otherwise at the first "(" (kept whole without one). A blank just
// before the cut goes too.
std::string ShortMakeName(std::string_view make);

// The content of dialog `resource` (136 to 139) for `session`. Names are in display form
// unless the session's debug level is 2 (make and model names in title and description are
// always plain); an empty name is listed as "--".
SelectionQuestion SelectionListContent(HTARQlookup& session, int resource);

// Shows the dialog until it ends otherwise than with OK and no selection, which is refused
// with kSelectionRequiredMessage in a warning box.
SelectionAnswer AskSelectionList(DialogQuestions& dialogs, UiServices& ui,
                                 SelectionQuestion question);

} // namespace tarq
