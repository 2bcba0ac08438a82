// The scripted dialogs answer in order, record what each dialog was shown, and cancel a dialog
// whose answer is missing or meant for another dialog.

#include "platform/testing/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace tarq {
namespace {

TEST(ScriptedDialogs, AnswersInOrderAndRecordsWhatWasShown) {
    ScriptedDialogs dialogs({CategoryButton::kLightTrucks, DiscountAnswer{true, "12"}});
    EXPECT_EQ(dialogs.AskCategory(), CategoryButton::kLightTrucks);
    const DiscountAnswer discount = dialogs.AskDiscount({"0"});
    EXPECT_TRUE(discount.ok);
    EXPECT_EQ(discount.text, "12");
    dialogs.ShowIntroductionPage(1);

    ASSERT_EQ(dialogs.ShownDialogs().size(), 3u);
    EXPECT_EQ(dialogs.ShownOf<DiscountQuestion>(), std::vector{DiscountQuestion{"0"}});
    EXPECT_EQ(dialogs.ShownOf<ScriptedDialogs::IntroductionShown>(),
              std::vector{ScriptedDialogs::IntroductionShown{1}});
    EXPECT_EQ(dialogs.UnexpectedQuestions(), 0);
    EXPECT_FALSE(dialogs.HasUnusedAnswers());
}

TEST(ScriptedDialogs, CancelsADialogWhoseAnswerIsForAnother) {
    ScriptedDialogs dialogs({CategoryButton::kPassengerCars});
    EXPECT_FALSE(dialogs.AskOpenFile({"All Files (*.*)|*.*||", true, "x"}).ok);
    EXPECT_EQ(dialogs.AskSelection({}).result, SelectionResult::kCancel);
    const PartNumberAnswer part = dialogs.AskPartNumber({"1234"});
    EXPECT_EQ(part.action, PartNumberAction::kCancel);
    EXPECT_EQ(part.text, "1234"); // the edit keeps what it showed
    EXPECT_EQ(dialogs.UnexpectedQuestions(), 3);
    EXPECT_TRUE(dialogs.HasUnusedAnswers());
}

TEST(ScriptedDialogs, CountsEachTimeTheWaitIndicationShows) {
    ScriptedDialogs dialogs;
    {
        const WaitIndication wait(dialogs);
        EXPECT_TRUE(dialogs.IsWaiting());
    }
    EXPECT_FALSE(dialogs.IsWaiting());
    EXPECT_EQ(dialogs.WaitsShown(), 1);
}

} // namespace
} // namespace tarq
