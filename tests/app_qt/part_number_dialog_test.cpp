// The part-number dialog: OK with exact and similar numbers, and the arrows stepping through
// the parts list in the one open window.

#include "app/qt/qt_dialog_questions.h"
#include "app/qt/up_down_control.h"
#include "app/quote_dialogs.h"
#include "dialogs_fixture.h"
#include "platform/testing/scripted_ui.h"

#include <QLineEdit>
#include <QTest>

namespace tarq {
namespace {

// In parts-list order: 555, 1234, 1234A, 1234C, 2000.
PartsList SmallList() {
    // 1234B is left out on purpose of the cases below: typing it finds no exact part, and 1234 is
    // offered instead.
    PartsList parts;
    PartsList::Builder builder(parts);
    for (const char* number : {"555", "1234", "1234A", "1234C", "2000"})
        builder.Insert(Part::NumberKey(number));
    return parts;
}

// Counts the times a window is hidden.
class HideCounter : public QObject {
public:
    int hidden = 0;

protected:
    // Returning false lets the event go on to the dialog, so counting does not change how it
    // behaves.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            ++hidden;
        return false;
    }
};

class PartNumberDialogTest : public DialogsTest {
protected:
    // Control 1002 is the number's edit field and 1003 the up-down arrows beside it.
    QString Edit(QWidget& dialog) { return ControlOf<QLineEdit>(dialog, 1002).text(); }

    const PartsList parts_ = SmallList();
    // Null until an entry is accepted, then the part that was chosen, which lives in parts_. The
    // entry updates it in place, so the tests read the result here.
    const Part* position_ = nullptr;
    QtDialogQuestions dialogs_;
    ScriptedUi ui_;
};

TEST_F(PartNumberDialogTest, ArrowsStepInTheOpenWindowAndOkTakesThePart) {
    PartNumberEntry entry(parts_, position_, false);
    HideCounter hides;
    QWidget* window = nullptr;
    std::vector<QString> shown;
    // Each function handles one turn of the dialog and ends with the input that brings on the
    // next. From 1234, one step up gives 1234A, Up gives 1234C and Down goes back to 1234A.
    Script({[&](QWidget& dialog) {
                window = &dialog;
                dialog.installEventFilter(&hides);
                QTest::keyClicks(&ControlOf<QLineEdit>(dialog, 1002), "1234");
                ControlOf<UpDownControl>(dialog, 1003).Step(1);
            },
            [&](QWidget& dialog) {
                // The same window must come back after a step; a new one would lose its place and
                // focus.
                EXPECT_EQ(&dialog, window);
                shown.push_back(Edit(dialog));
                // The up-down takes the arrow keys while it has the focus.
                auto& arrows = ControlOf<UpDownControl>(dialog, 1003);
                arrows.setFocus();
                QTest::keyClick(&arrows, Qt::Key_Up);
            },
            [&](QWidget& dialog) {
                shown.push_back(Edit(dialog));
                QTest::keyClick(&ControlOf<UpDownControl>(dialog, 1003), Qt::Key_Down);
            },
            [&](QWidget& dialog) {
                shown.push_back(Edit(dialog));
                // Still no hide after three steps, so the window did not flicker between turns.
                // The single hide counted at the end comes from OK.
                EXPECT_EQ(hides.hidden, 0);
                QTest::keyClick(&dialog, Qt::Key_Return);
            }});
    EXPECT_TRUE(AskPartNumberDialog(dialogs_, ui_, entry));
    EXPECT_EQ(shown, (std::vector<QString>{"1234A", "1234C", "1234A"}));
    ASSERT_NE(position_, nullptr);
    EXPECT_EQ(position_->MG, "1234A");
    EXPECT_EQ(hides.hidden, 1);
}

TEST_F(PartNumberDialogTest, ASimilarNumberIsOfferedThenAcceptedAndTheTextIsUpperCase) {
    PartNumberEntry entry(parts_, position_, false);
    QString typed, offered;
    Script({[&](QWidget& dialog) {
                QTest::keyClicks(&ControlOf<QLineEdit>(dialog, 1002), "1234b");
                typed = Edit(dialog);
                // The first Return does not close the dialog: it shows the message and puts 1234
                // in the field. Only the second Return accepts it.
                QTest::keyClick(&dialog, Qt::Key_Return);
            },
            [&](QWidget& dialog) {
                offered = Edit(dialog);
                QTest::keyClick(&dialog, Qt::Key_Return);
            }});
    EXPECT_TRUE(AskPartNumberDialog(dialogs_, ui_, entry));
    EXPECT_EQ(typed, "1234B");
    EXPECT_EQ(offered, "1234");
    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{"Entering similar valid part number."});
    EXPECT_EQ(position_->MG, "1234");
}

TEST_F(PartNumberDialogTest, CancelKeepsTheTextTypedLastForTheCodeWords) {
    PartNumberEntry entry(parts_, position_, false);
    Script({[](QWidget& dialog) {
                QTest::keyClicks(&ControlOf<QLineEdit>(dialog, 1002), "probe 2");
                QTest::keyClick(&dialog, Qt::Key_Return);
            },
            [](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }});
    // No part resembles the text, so Return brings a message and another turn, and Escape then
    // ends the dialog with false. The typed text, in upper case, must outlast the cancel.
    EXPECT_FALSE(AskPartNumberDialog(dialogs_, ui_, entry));
    EXPECT_EQ(entry.typed(), "PROBE 2");
    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{"Please enter a valid part number."});
}

TEST_F(PartNumberDialogTest, TheNextEntryOpensTheWindowAgainOnItsOwnText) {
    for (int entryNumber = 0; entryNumber < 2; ++entryNumber) {
        SCOPED_TRACE(entryNumber);
        PartNumberEntry entry(parts_, position_, false);
        // A value the field never holds, so that a script that did not run cannot pass for an
        // empty field.
        QString opened = "unset";
        bool visible = false;
        Script({[&](QWidget& dialog) {
            opened = Edit(dialog);
            visible = dialog.isVisible();
            QTest::keyClicks(&ControlOf<QLineEdit>(dialog, 1002), "2000");
            QTest::keyClick(&dialog, Qt::Key_Return);
        }});
        EXPECT_TRUE(AskPartNumberDialog(dialogs_, ui_, entry));
        // In the second round the window last held 2000 and position_ points to that part, yet the
        // new entry must open empty.
        EXPECT_EQ(opened, "");
        // The first round's OK hid the window, so it has to be shown again for the second.
        EXPECT_TRUE(visible);
    }
}

} // namespace
} // namespace tarq
