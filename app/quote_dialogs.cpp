#include "app/quote_dialogs.h"

#include "app/header_form.h"
#include "app/labour_form.h"
#include "page/quote_entry.h"

namespace tarq {
namespace {

void ShowWarning(UiServices& ui, std::string_view text) {
    ui.ShowMessage(std::string(text), MessageButtons::kOk, MessageIcon::kWarning);
}

} // namespace

std::optional<std::int32_t> AskDiscountDialog(DialogQuestions& dialogs, UiServices& ui,
                                              std::int32_t discount) {
    DiscountQuestion question{std::to_string(discount)};
    for (;;) {
        const DiscountAnswer answer = dialogs.AskDiscount(question);
        if (!answer.ok)
            return std::nullopt;
        const CheckedInteger checked = CheckDiscount(answer.text);
        if (checked.valid)
            return checked.value;
        ShowWarning(ui, checked.message);
        question.text = answer.text;
    }
}

std::optional<LabourValues> AskLabourDialog(DialogQuestions& dialogs, UiServices& ui,
                                            std::int32_t hours, std::int32_t rate, bool canadian) {
    LabourQuestion question = LabourContent(hours, rate, canadian);
    for (;;) {
        const LabourAnswer answer = dialogs.AskLabour(question);
        if (!answer.ok)
            return std::nullopt;
        const LabourRead read = ReadLabourAnswer(answer);
        for (std::string_view warning : read.warnings)
            ShowWarning(ui, warning);
        if (read.accepted)
            return LabourValues{read.hours, read.rate};
        question.hoursText = answer.hoursText;
        question.rateText = answer.rateText;
    }
}

std::optional<std::int32_t> AskManualQuantityDialog(DialogQuestions& dialogs, UiServices& ui,
                                                    const std::string& label,
                                                    std::int32_t quantity) {
    ManualQuantityQuestion question{label, std::to_string(quantity)};
    for (;;) {
        const ManualQuantityAnswer answer = dialogs.AskManualQuantity(question);
        if (!answer.ok)
            return std::nullopt;
        const CheckedInteger checked = CheckManualQuantity(answer.quantityText);
        if (checked.valid)
            return checked.value;
        ShowWarning(ui, checked.message);
        question.quantityText = answer.quantityText;
    }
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
            question.text = entry.Arrow(answer.text, answer.action == PartNumberAction::kArrowUp);
            break;
        case PartNumberAction::kOk: {
            const PartNumberEntry::OkResult result = entry.Ok(answer.text);
            if (result.accepted)
                return true;
            ui.ShowMessage(result.message, MessageButtons::kOk, MessageIcon::kNone);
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
        if (check.accepted)
            return check.form;
        ShowWarning(ui, check.message);
        form = answer.form;
    }
}

} // namespace tarq
