// The scripted UI answers in order, records every question and flags what it was not told.

#include "platform/testing/scripted_ui.h"

#include <gtest/gtest.h>

namespace tarq {
namespace {

using Kind = ScriptedUi::Question::Kind;

// Only questions with a real choice use up the script. The OK box comes between two scripted
// answers and takes neither, so the font is still next for ChooseFont.
TEST(ScriptedUi, AnswersQuestionsInOrderAndOkBoxesWithoutAnAnswer) {
    ScriptedUi ui({MessageAnswer::kYes, FontChoice{"Arial", 700, true}, MessageAnswer::kNo});

    EXPECT_EQ(ui.ShowMessage("first", MessageButtons::kYesNo, MessageIcon::kNone),
              MessageAnswer::kYes);
    EXPECT_EQ(ui.ShowMessage("note", MessageButtons::kOk, MessageIcon::kWarning),
              MessageAnswer::kOk);
    EXPECT_EQ(ui.ChooseFont(), (FontChoice{"Arial", 700, true}));
    EXPECT_EQ(ui.ShowMessage("second", MessageButtons::kYesNo, MessageIcon::kNone),
              MessageAnswer::kNo);

    EXPECT_EQ(ui.UnexpectedQuestions(), 0);
    EXPECT_FALSE(ui.HasUnusedAnswers());
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"first", "note", "second"}));
    // The font chooser is recorded as a question too, which makes four here against three message
    // texts.
    ASSERT_EQ(ui.Questions().size(), 4u);
    EXPECT_EQ(ui.Questions()[1].icon, MessageIcon::kWarning);
    EXPECT_EQ(ui.Questions()[2].kind, Kind::kFontChooser);
}

// An answer of the wrong kind stays in the queue: ChooseFont is cancelled, and the first message
// box still gets the kYes. The second finds the script empty and gets kNo.
TEST(ScriptedUi, SaysNoOrCancelsWhenTheScriptDoesNotFit) {
    ScriptedUi ui({MessageAnswer::kYes});
    EXPECT_EQ(ui.ChooseFont(), std::nullopt); // a message answer is next, not a font
    EXPECT_TRUE(ui.HasUnusedAnswers());
    EXPECT_EQ(ui.ShowMessage("q", MessageButtons::kYesNo, MessageIcon::kNone), MessageAnswer::kYes);
    EXPECT_EQ(ui.ShowMessage("q", MessageButtons::kYesNo, MessageIcon::kNone), MessageAnswer::kNo);
    // Counts the font question and the last message box.
    EXPECT_EQ(ui.UnexpectedQuestions(), 2);
}

TEST(ScriptedUi, AnswersTheQuantityQuestionFromItsQueueAndRecordsWhatItShowed) {
    // The empty QuantityAnswer is a scripted cancel, so it gives nullopt without counting as
    // unexpected. The third call also gives nullopt, but for lack of an answer, and is the one
    // counted below.
    ScriptedUi ui({ScriptedUi::QuantityAnswer{3}, ScriptedUi::QuantityAnswer{}});
    EXPECT_EQ(ui.AskQuantity("1001\nshock\nnone selected from listing", -2), 3);
    EXPECT_EQ(ui.AskQuantity("again", 3), std::nullopt); // cancelled
    EXPECT_EQ(ui.AskQuantity("unscripted", 0), std::nullopt);
    EXPECT_EQ(ui.UnexpectedQuestions(), 1);
    ASSERT_EQ(ui.Questions().size(), 3u);
    EXPECT_EQ(ui.Questions()[0].kind, Kind::kQuantity);
    EXPECT_EQ(ui.Questions()[0].text, "1001\nshock\nnone selected from listing");
    EXPECT_EQ(ui.Questions()[0].quantity, -2);
    // Quantity questions keep their text in Questions() and stay out of the message texts.
    EXPECT_TRUE(ui.MessageTexts().empty());
}

} // namespace
} // namespace tarq
