/*
 * Plays the user by answering dialogs from a queue. Each Ask method first stores its question in
 * shown_ and then calls Next with the answer that stands for cancelling. SetWaiting and
 * ShowIntroductionPage leave the queue alone.
 */
#include "platform/testing/scripted_dialogs.h"

#include <iterator>

namespace tarq {

ScriptedDialogs::ScriptedDialogs(std::vector<Answer> answers)
    : answers_(std::make_move_iterator(answers.begin()), std::make_move_iterator(answers.end())) {}

template <typename Result> Result ScriptedDialogs::Next(Result cancelled) {
    // An answer of another kind stays at the front, so it can still serve a later dialog. With a
    // discount and then a labour answer queued, asking for labour first is cancelled and counted,
    // and the discount question that follows gets its answer.
    if (answers_.empty() || !std::holds_alternative<Result>(answers_.front())) {
        ++unexpected_;
        return cancelled;
    }
    Result answer = std::get<Result>(answers_.front());
    answers_.pop_front();
    return answer;
}

OpenFileAnswer ScriptedDialogs::AskOpenFile(const OpenFileQuestion& question) {
    shown_.emplace_back(question);
    return Next(OpenFileAnswer{});
}

void ScriptedDialogs::SetWaiting(bool waiting) {
    // Only the change from off to on counts: true, true, false, true makes two waits.
    if (waiting && !waiting_)
        ++waitsShown_;
    waiting_ = waiting;
}

CategoryButton ScriptedDialogs::AskCategory() {
    shown_.emplace_back(CategoryShown{});
    return Next(CategoryButton::kCancel);
}

SelectionAnswer ScriptedDialogs::AskSelection(const SelectionQuestion& question) {
    shown_.emplace_back(question);
    return Next(SelectionAnswer{});
}

DiscountAnswer ScriptedDialogs::AskDiscount(const DiscountQuestion& question) {
    shown_.emplace_back(question);
    return Next(DiscountAnswer{});
}

LabourAnswer ScriptedDialogs::AskLabour(const LabourQuestion& question) {
    shown_.emplace_back(question);
    return Next(LabourAnswer{});
}

ManualQuantityAnswer ScriptedDialogs::AskManualQuantity(const ManualQuantityQuestion& question) {
    shown_.emplace_back(question);
    return Next(ManualQuantityAnswer{});
}

PartNumberAnswer ScriptedDialogs::AskPartNumber(const PartNumberQuestion& question) {
    shown_.emplace_back(question);
    // Cancelling hands back the text the question came with, not an empty one.
    return Next(PartNumberAnswer{PartNumberAction::kCancel, question.text});
}

HeaderAnswer ScriptedDialogs::AskCurrencyAndHeader(const HeaderForm& question) {
    shown_.emplace_back(question);
    return Next(HeaderAnswer{});
}

void ScriptedDialogs::ShowIntroductionPage(int page) {
    shown_.emplace_back(IntroductionShown{page});
}

} // namespace tarq
