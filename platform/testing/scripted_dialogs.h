#pragma once

// DialogQuestions that answer from a script and record every dialog shown, for tests.

#include "platform/dialog_questions.h"

#include <deque>
#include <variant>
#include <vector>

namespace tarq {

class ScriptedDialogs : public DialogQuestions {
public:
    using Answer = std::variant<OpenFileAnswer, CategoryButton, SelectionAnswer, DiscountAnswer,
                                LabourAnswer, ManualQuantityAnswer, PartNumberAnswer, HeaderAnswer>;

    // What the category dialog and an introduction page were shown with.
    struct CategoryShown {
        friend bool operator==(const CategoryShown&, const CategoryShown&) = default;
    };
    struct IntroductionShown {
        int page = 0;
        friend bool operator==(const IntroductionShown&, const IntroductionShown&) = default;
    };
    using Shown = std::variant<OpenFileQuestion, CategoryShown, SelectionQuestion, DiscountQuestion,
                               LabourQuestion, ManualQuantityQuestion, PartNumberQuestion,
                               HeaderForm, IntroductionShown>;

    // Each dialog takes the next answer in order. A dialog whose answer is missing, or of
    // another dialog's kind, is cancelled and counted as unexpected. Introduction pages take
    // no answer.
    explicit ScriptedDialogs(std::vector<Answer> answers = {});

    OpenFileAnswer AskOpenFile(const OpenFileQuestion& question) override;
    void SetWaiting(bool waiting) override;
    CategoryButton AskCategory() override;
    SelectionAnswer AskSelection(const SelectionQuestion& question) override;
    DiscountAnswer AskDiscount(const DiscountQuestion& question) override;
    LabourAnswer AskLabour(const LabourQuestion& question) override;
    ManualQuantityAnswer AskManualQuantity(const ManualQuantityQuestion& question) override;
    PartNumberAnswer AskPartNumber(const PartNumberQuestion& question) override;
    HeaderAnswer AskCurrencyAndHeader(const HeaderForm& question) override;
    void ShowIntroductionPage(int page) override;

    // Every dialog shown, in order.
    const std::vector<Shown>& ShownDialogs() const { return shown_; }
    // The dialogs of one kind shown, in order.
    template <typename Question> std::vector<Question> ShownOf() const {
        std::vector<Question> found;
        for (const Shown& dialog : shown_) {
            if (const Question* question = std::get_if<Question>(&dialog))
                found.push_back(*question);
        }
        return found;
    }

    int UnexpectedQuestions() const { return unexpected_; }
    bool HasUnusedAnswers() const { return !answers_.empty(); }
    // How often the wait indication was shown, and whether it shows now.
    int WaitsShown() const { return waitsShown_; }
    bool IsWaiting() const { return waiting_; }

private:
    template <typename Result> Result Next(Result cancelled);

    std::deque<Answer> answers_;
    std::vector<Shown> shown_;
    int unexpected_ = 0;
    int waitsShown_ = 0;
    bool waiting_ = false;
};

} // namespace tarq
