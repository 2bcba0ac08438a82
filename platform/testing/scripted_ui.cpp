/*
 * Plays the user for message boxes, the font chooser and the quantity question. Each call is added
 * to questions_ before the queue is looked at, so unanswered questions are recorded too. An answer
 * leaves the queue only when its kind fits the question; otherwise it stays at the front for a
 * later one.
 */
#include "platform/testing/scripted_ui.h"

#include <utility>

namespace tarq {

ScriptedUi::ScriptedUi(std::vector<Answer> answers)
    : answers_(std::make_move_iterator(answers.begin()), std::make_move_iterator(answers.end())) {}

MessageAnswer ScriptedUi::ShowMessage(const std::string& text, MessageButtons buttons,
                                      MessageIcon icon) {
    questions_.push_back({Question::Kind::kMessage, text, buttons, icon});
    // Returns before the queue is read, so a script must not contain answers for OK boxes.
    if (buttons == MessageButtons::kOk)
        return MessageAnswer::kOk;
    if (answers_.empty() || !std::holds_alternative<MessageAnswer>(answers_.front())) {
        ++unexpected_;
        return MessageAnswer::kNo;
    }
    const MessageAnswer answer = std::get<MessageAnswer>(answers_.front());
    answers_.pop_front();
    return answer;
}

std::optional<FontChoice> ScriptedUi::ChooseFont() {
    questions_.push_back(
        {Question::Kind::kFontChooser, {}, MessageButtons::kOk, MessageIcon::kNone});
    // A scripted cancel is an entry holding an empty choice. It passes this test and is not
    // counted as unexpected, although the caller gets the same empty result either way.
    if (answers_.empty() || !std::holds_alternative<std::optional<FontChoice>>(answers_.front())) {
        ++unexpected_;
        return std::nullopt;
    }
    std::optional<FontChoice> choice = std::get<std::optional<FontChoice>>(answers_.front());
    answers_.pop_front();
    return choice;
}

std::optional<std::int32_t> ScriptedUi::AskQuantity(const std::string& message,
                                                    std::int32_t quantity) {
    // The buttons and icon are only placeholders that let the starting quantity be given in last
    // position.
    questions_.push_back(
        {Question::Kind::kQuantity, message, MessageButtons::kOk, MessageIcon::kNone, quantity});
    if (answers_.empty() || !std::holds_alternative<QuantityAnswer>(answers_.front())) {
        ++unexpected_;
        return std::nullopt;
    }
    const QuantityAnswer answer = std::get<QuantityAnswer>(answers_.front());
    answers_.pop_front();
    return answer.quantity;
}

std::vector<std::string> ScriptedUi::MessageTexts() const {
    std::vector<std::string> texts;
    for (const Question& question : questions_) {
        if (question.kind == Question::Kind::kMessage)
            texts.push_back(question.text);
    }
    return texts;
}

} // namespace tarq
