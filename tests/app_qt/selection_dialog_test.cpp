// The lookup wizard's selection-list dialog: its content, how it ends, and the refusal of an
// OK with nothing selected.

#include "app/qt/qt_dialog_questions.h"
#include "app/selection_list.h"
#include "dialogs_fixture.h"
#include "platform/testing/scripted_ui.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace tarq {
namespace {

// A question the tests adjust as they need. `preselected` counts from 0, so 2 is "Escort", and the
// first line holds an ampersand that must not be taken for a shortcut mark.
SelectionQuestion ModelsQuestion() {
    SelectionQuestion question;
    question.resource = 137;
    question.title = "FORD PASSENGER CARS - shocks, struts, etc.";
    question.description = "Select model:";
    question.lines = {"Taurus & Sable", "--", "Escort"};
    question.preselected = 2;
    question.extraButton = ExtraButtonState::kDisabled;
    question.extraButtonLabel = "&Switch to Steering Stabilizer";
    return question;
}

// The point is in the coordinates of the list's viewport, so clicks at it must be sent to
// `viewport()`, not to the list.
QPoint RowCentre(QListWidget& list, int row) {
    return list.visualItemRect(list.item(row)).center();
}

class SelectionDialogTest : public DialogsTest {
protected:
    QtDialogQuestions dialogs_;
};

TEST_F(SelectionDialogTest, ShowsTheQuestionWithAmpersandsAsTheyAre) {
    SelectionQuestion question = ModelsQuestion();
    question.description = "Select model year for\nM&M";
    QString caption, description, firstLine, extraText;
    int current = -1;
    bool extraVisible = false, extraEnabled = true;
    // Everything is read while the dialog is open, since a widget no longer counts as visible once
    // its window has closed.
    Script({[&](QWidget& dialog) {
        caption = dialog.windowTitle();
        description = ControlOf<QLabel>(dialog, 1013).text();
        auto& list = ControlOf<QListWidget>(dialog, 1012);
        firstLine = list.item(0)->text();
        current = list.currentRow();
        auto& extra = ControlOf<QPushButton>(dialog, 1014);
        extraVisible = extra.isVisible();
        extraEnabled = extra.isEnabled();
        // A text too wide for the tall button is broken into lines.
        extraText = extra.text().replace(u'\n', u' ');
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }});
    EXPECT_EQ(dialogs_.AskSelection(question).result, SelectionResult::kCancel);
    EXPECT_EQ(caption, QStringLiteral("FORD PASSENGER CARS - shocks, struts, etc."));
    EXPECT_EQ(description, QStringLiteral("Select model year for\nM&M"));
    EXPECT_EQ(firstLine, QStringLiteral("Taurus & Sable"));
    // The preselected line arrives as the list's current row.
    EXPECT_EQ(current, 2);
    EXPECT_TRUE(extraVisible);
    EXPECT_FALSE(extraEnabled);
    EXPECT_EQ(extraText, QStringLiteral("&Switch to Steering Stabilizer"));
}

TEST_F(SelectionDialogTest, AHiddenExtraButtonIsNotShown) {
    SelectionQuestion question = ModelsQuestion();
    question.resource = 138;
    question.extraButton = ExtraButtonState::kHidden;
    // Even with the label cleared, the button carries a text, one that the question never gave: an
    // empty label does not blank it. The hidden button still exists and can be found by its
    // number.
    question.extraButtonLabel.clear();
    bool extraVisible = true;
    QString extraText;
    Script({[&](QWidget& dialog) {
        extraVisible = ControlOf<QPushButton>(dialog, 1014).isVisible();
        extraText = ControlOf<QPushButton>(dialog, 1014).text().replace(u'\n', u' ');
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }});
    dialogs_.AskSelection(question);
    EXPECT_FALSE(extraVisible);
    EXPECT_EQ(extraText, QStringLiteral("Enable &debug mode"));
}

TEST_F(SelectionDialogTest, EndsWithTheButtonPressedAndTheLineSelected) {
    struct EndCase {
        int button;
        int selectRow; // -1: clear the selection first
        SelectionResult result;
        int selected;
    };
    // OK is button 1, Cancel 2, Go back 1011 and the extra button 1014. Go back and the extra
    // button work without a selection and then answer -1. Cancel answers -1 even though row 0 was
    // selected, so its answer never carries a line.
    const EndCase kCases[] = {
        {1, 1, SelectionResult::kOk, 1},          {1011, 0, SelectionResult::kGoBack, 0},
        {1011, -1, SelectionResult::kGoBack, -1}, {1014, -1, SelectionResult::kExtraButton, -1},
        {2, 0, SelectionResult::kCancel, -1},
    };
    SelectionQuestion question = ModelsQuestion();
    // A disabled button would ignore the click and leave the dialog open.
    question.extraButton = ExtraButtonState::kEnabled;
    for (const EndCase& end : kCases) {
        SCOPED_TRACE(end.button);
        Script({[&end](QWidget& dialog) {
            auto& list = ControlOf<QListWidget>(dialog, 1012);
            // Drops the preselected row 2, so it can't pass for the answer. Clearing the selection
            // does not move the list's current row, so an answer of -1 shows that the selection is
            // what counts.
            list.clearSelection();
            if (end.selectRow >= 0)
                QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                                  RowCentre(list, end.selectRow));
            QTest::mouseClick(&ControlOf<QPushButton>(dialog, end.button), Qt::LeftButton);
        }});
        const SelectionAnswer answer = dialogs_.AskSelection(question);
        EXPECT_EQ(answer.result, end.result);
        EXPECT_EQ(answer.selected, end.selected);
    }
}

TEST_F(SelectionDialogTest, ADoubleClickActsAsOkEvenOnAnEmptyName) {
    Script({[](QWidget& dialog) {
        auto& list = ControlOf<QListWidget>(dialog, 1012);
        const QPoint line = RowCentre(list, 1); // "--"
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, line);
        // No key or button follows: the double click alone has to close the dialog. Row 1 differs
        // from the preselected 2, so the answer must come from the click.
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, line);
    }});
    const SelectionAnswer answer = dialogs_.AskSelection(ModelsQuestion());
    EXPECT_EQ(answer.result, SelectionResult::kOk);
    EXPECT_EQ(answer.selected, 1);
}

TEST_F(SelectionDialogTest, OkWithNothingSelectedIsRefusedAndTheDialogAskedAgain) {
    ScriptedUi ui;
    bool reopenedWithSelection = true;
    Script({[](QWidget& dialog) {
                ControlOf<QListWidget>(dialog, 1012).clearSelection();
                QTest::keyClick(&dialog, Qt::Key_Return);
            },
            [&reopenedWithSelection](QWidget& dialog) {
                auto& list = ControlOf<QListWidget>(dialog, 1012);
                // The second showing must keep the cleared selection; applying `preselected` again
                // would select "Escort" and let a plain Return through.
                reopenedWithSelection = !list.selectedItems().isEmpty();
                // Typing the start of a name selects it.
                list.setFocus();
                // The list searches by the typed keys, and "Tau" fits only "Taurus & Sable", row
                // 0.
                QTest::keyClicks(&list, "Tau");
                QTest::keyClick(&dialog, Qt::Key_Return);
            }});
    // Asked through AskSelectionList, which puts up the message and repeats the question, and not
    // through AskSelection directly as in the tests above.
    const SelectionAnswer answer = AskSelectionList(dialogs_, ui, ModelsQuestion());
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Please make a selection."});
    EXPECT_FALSE(reopenedWithSelection);
    EXPECT_EQ(answer.result, SelectionResult::kOk);
    EXPECT_EQ(answer.selected, 0);
}

} // namespace
} // namespace tarq
