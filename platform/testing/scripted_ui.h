#pragma once

// A UiServices that answers from a script and records every question, for tests.

#include "platform/ui_services.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tarq {

class ScriptedUi : public UiServices {
public:
    // The quantity entered in the quantity question; empty: cancelled.
    struct QuantityAnswer {
        std::optional<std::int32_t> quantity;
    };
    // An answer to a Yes/No box, the outcome of the font chooser (empty: cancelled) or of the
    // quantity question.
    using Answer = std::variant<MessageAnswer, std::optional<FontChoice>, QuantityAnswer>;

    struct Question {
        enum class Kind { kMessage, kFontChooser, kQuantity };
        Kind kind = Kind::kMessage;
        std::string text; // empty for the font chooser
        MessageButtons buttons = MessageButtons::kOk;
        MessageIcon icon = MessageIcon::kNone;
        std::int32_t quantity = 0; // the quantity question's starting quantity
    };

    // Yes/No boxes, the font chooser and the quantity question take the next answer in order;
    // OK boxes take none.
    // A question whose answer is missing, or of the wrong kind, is answered No (or Cancel)
    // and counted as unexpected.
    explicit ScriptedUi(std::vector<Answer> answers = {});

    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons,
                              MessageIcon icon) override;
    std::optional<FontChoice> ChooseFont() override;
    std::optional<std::int32_t> AskQuantity(const std::string& message,
                                            std::int32_t quantity) override;

    const std::vector<Question>& Questions() const { return questions_; }
    // The texts of every message shown, in order.
    std::vector<std::string> MessageTexts() const;
    int UnexpectedQuestions() const { return unexpected_; }
    bool HasUnusedAnswers() const { return !answers_.empty(); }

private:
    std::deque<Answer> answers_;
    std::vector<Question> questions_;
    int unexpected_ = 0;
};

} // namespace tarq
