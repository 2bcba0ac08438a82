/*
 * Each function here asks, checks the answer and, on a refusal, shows the message and asks again,
 * so a caller gets either an accepted answer or the cancel result. The discount and the manual
 * quantity share one loop for a single integer text; the labour, part number and header dialogs
 * have loops of their own. No state is kept between calls: the part-number dialog leaves its
 * result in the caller's entry, the others return theirs.
 */
#include "app/quote_dialogs.h"

#include "app/header_form.h"
#include "app/labour_form.h"
#include "page/quote_entry.h"

namespace tarq {
namespace {

void ShowWarning(UiServices& ui, std::string_view text) {
    ui.ShowMessage(std::string(text), MessageButtons::kOk, MessageIcon::kWarning);
}

// Asks `ask` (a dialog with one integer text) with `text` until it is cancelled or gives a
// text that `check` accepts; each refusal is shown and the text kept.
template <typename Ask>
std::optional<std::int32_t> AskCheckedInteger(UiServices& ui, std::string text,
                                              CheckedInteger (*check)(std::string_view), Ask ask) {
    // Refusals are not counted: only a cancel or a text that `check` accepts ends the loop.
    for (;;) {
        std::optional<std::string> answer = ask(text);
        if (!answer)
            return std::nullopt;
        const CheckedInteger checked = check(*answer);
        if (checked.valid)
            return checked.value;
        ShowWarning(ui, checked.message);
        // `answer` belongs to this pass and is not read again, so its text can be moved into the
        // next question.
        text = std::move(*answer);
    }
}

} // namespace

std::optional<std::int32_t> AskDiscountDialog(DialogQuestions& dialogs, UiServices& ui,
                                              std::int32_t discount) {
    // A discount of 10 opens as "10"; the lambda turns Cancel into an empty result, which ends the
    // shared loop.
    return AskCheckedInteger(ui, std::to_string(discount), CheckDiscount,
                             [&dialogs](const std::string& text) -> std::optional<std::string> {
                                 const DiscountAnswer answer = dialogs.AskDiscount({text});
                                 if (!answer.ok)
                                     return std::nullopt;
                                 return answer.text;
                             });
}

std::optional<LabourValues> AskLabourDialog(DialogQuestions& dialogs, UiServices& ui,
                                            std::int32_t hours, std::int32_t rate, bool canadian) {
    LabourQuestion question = LabourContent(hours, rate, canadian);
    for (;;) {
        const LabourAnswer answer = dialogs.AskLabour(question);
        if (!answer.ok)
            return std::nullopt;
        const LabourRead read = ReadLabourAnswer(answer);
        // The warnings come before the accepted test, so any that come with an accepted answer are
        // shown too.
        for (std::string_view warning : read.warnings)
            ShowWarning(ui, warning);
        if (read.accepted)
            return LabourValues{read.hours, read.rate};
        // Only the two typed texts are replaced; the rest of the question stays as LabourContent
        // built it.
        question.hoursText = answer.hoursText;
        question.rateText = answer.rateText;
    }
}

std::optional<std::int32_t> AskManualQuantityDialog(DialogQuestions& dialogs, UiServices& ui,
                                                    const std::string& label,
                                                    std::int32_t quantity) {
    return AskCheckedInteger(
        ui, std::to_string(quantity), CheckManualQuantity,
        [&dialogs, &label](const std::string& text) -> std::optional<std::string> {
            const ManualQuantityAnswer answer = dialogs.AskManualQuantity({label, text});
            if (!answer.ok)
                return std::nullopt;
            return answer.quantityText;
        });
}

bool AskPartNumberDialog(DialogQuestions& dialogs, UiServices& ui, PartNumberEntry& entry) {
    PartNumberQuestion question{entry.OpeningText()};
    for (;;) {
        const PartNumberAnswer answer = dialogs.AskPartNumber(question);
        switch (answer.action) {
        case PartNumberAction::kCancel:
            return false;
        case PartNumberAction::kArrowUp:
        case PartNumberAction::kArrowDown:
            // An arrow does not end the dialog: the entry works from the typed text, and the text
            // it returns opens the next round.
            question.text = entry.Arrow(answer.text, answer.action == PartNumberAction::kArrowUp);
            break;
        case PartNumberAction::kOk: {
            const PartNumberEntry::OkResult result = entry.Ok(answer.text);
            if (result.accepted)
                return true;
            ui.ShowMessage(result.message, MessageButtons::kOk, MessageIcon::kNone);
            // After a refusal the text comes from the entry's result, not straight from the answer
            // as in the other dialogs.
            question.text = result.text;
            break;
        }
        }
    }
}

std::optional<HeaderForm> AskHeaderDialog(DialogQuestions& dialogs, UiServices& ui,
                                          HeaderForm form) {
    for (;;) {
        const HeaderAnswer answer = dialogs.AskCurrencyAndHeader(form);
        if (!answer.ok)
            return std::nullopt;
        const HeaderCheck check = CheckHeaderForm(answer.form);
        // The caller gets the form as the check returned it, while a refusal puts the form as
        // typed back into the dialog.
        if (check.accepted)
            return check.form;
        ShowWarning(ui, check.message);
        form = answer.form;
    }
}

} // namespace tarq
