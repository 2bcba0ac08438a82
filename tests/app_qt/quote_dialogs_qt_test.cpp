// The quote editing dialogs as widgets, driven through the checks their callers run on OK.

#include "app/qt/qt_dialog_questions.h"
#include "app/qt/up_down_control.h"
#include "app/quote_dialogs.h"
#include "dialogs_fixture.h"
#include "platform/testing/scripted_ui.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tarq {
namespace {

// Replaces the text of edit `number` by typing `text` into it.
void Type(QWidget& dialog, int number, const char* text) {
    // Keystrokes rather than setText, so the text passes through whatever filter the edit has and
    // lands only as far as a user could type it. Select all and Delete come first, so an empty
    // `text` leaves the edit blank instead of keeping its old value.
    auto& edit = ControlOf<QLineEdit>(dialog, number);
    edit.setFocus();
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, text);
}

// Return goes to the dialog itself, not to the OK button, so it works through the dialog's default
// button wherever the focus was left by Type.
void PressOk(QWidget& dialog) {
    QTest::keyClick(&dialog, Qt::Key_Return);
}

// Puts the real Qt dialogs together with a scripted ui. Script queues one step per answer: when an
// OK is refused, the next step goes on from there, while the refusals and notices themselves are
// collected by `ui_` instead of being shown.
class QuoteDialogsQtTest : public DialogsTest {
protected:
    QtDialogQuestions dialogs_;
    ScriptedUi ui_;
};

TEST_F(QuoteDialogsQtTest, TheDiscountMustBeFromZeroTo95) {
    QString opened;
    Script({[&opened](QWidget& dialog) {
                opened = ControlOf<QLineEdit>(dialog, 1002).text();
                // One above the upper end of the range, so this OK has to be refused.
                Type(dialog, 1002, "96");
                PressOk(dialog);
            },
            [](QWidget& dialog) {
                // The refused text stays; digits only, so the minus sign is not taken.
                EXPECT_EQ(ControlOf<QLineEdit>(dialog, 1002).text(), "96");
                Type(dialog, 1002, "-95");
                PressOk(dialog);
            }});
    // With the minus dropped, "-95" arrives as 95, the largest discount allowed, so the upper end
    // itself is accepted.
    EXPECT_EQ(AskDiscountDialog(dialogs_, ui_, 12), 95);
    EXPECT_EQ(opened, "12");
    // One message for 96 and none for 95.
    ASSERT_EQ(ui_.MessageTexts().size(), 1u);
}

TEST_F(QuoteDialogsQtTest, CancelLeavesTheDiscountAlone) {
    Script({[](QWidget& dialog) {
        Type(dialog, 1002, "30");
        QTest::mouseClick(&ControlOf<QPushButton>(dialog, 2), Qt::LeftButton);
    }});
    // Cancel gives no value at all, neither the typed 30 nor the old 12, so a caller can tell it
    // from an OK that left the discount unchanged.
    EXPECT_EQ(AskDiscountDialog(dialogs_, ui_, 12), std::nullopt);
}

TEST_F(QuoteDialogsQtTest, TheLabourDialogReadsAmountsWithTheirMessages) {
    struct AmountCase {
        const char* hours;
        const char* rate;
        std::vector<std::string> messages;
        LabourValues read;
    };
    // Hours are read in tenths and the rate in cents, and a half rounds up: 1.25 hours become 13,
    // 12.345 becomes 1235, while 12.344 falls to 1234. A dollar sign with a space after it is
    // accepted, and empty hours count as 0 without a message.
    const AmountCase kCases[] = {
        {"1.5", "12.345", {"Rate will be rounded to cents."}, {15, 1235}},
        {"1.25", "$ 12", {"Hours will be rounded to tenths."}, {13, 1200}},
        {"", "12.344", {"Rate will be rounded to cents."}, {0, 1234}},
    };
    for (const AmountCase& amounts : kCases) {
        SCOPED_TRACE(amounts.rate);
        // A fresh ui for each case, as the messages of earlier cases would otherwise pile up in
        // the comparison below.
        ScriptedUi ui;
        Script({[&amounts](QWidget& dialog) {
            Type(dialog, 1024, amounts.hours);
            Type(dialog, 1003, amounts.rate);
            PressOk(dialog);
        }});
        // Opens with 2.0 hours at $45.00, values that no case expects back, so a result can't be a
        // leftover. The rounding messages are notices only: a single OK per case is enough to end
        // the dialog.
        const std::optional<LabourValues> read = AskLabourDialog(dialogs_, ui, 20, 4500, false);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->hours, amounts.read.hours);
        EXPECT_EQ(read->rate, amounts.read.rate);
        EXPECT_EQ(ui.MessageTexts(), amounts.messages);
    }
}

TEST_F(QuoteDialogsQtTest, ARefusedAmountKeepsTheLabourDialogOpen) {
    QString hours, rate, rateLabel;
    bool hoursEnabled = true;
    Script({[&](QWidget& dialog) {
                hours = ControlOf<QLineEdit>(dialog, 1024).text();
                hoursEnabled = ControlOf<QLineEdit>(dialog, 1024).isEnabled();
                rate = ControlOf<QLineEdit>(dialog, 1003).text();
                rateLabel = ControlOf<QLabel>(dialog, 1013).text();
                // Three bad rates in turn, each stopped by a different check: a stray letter, a
                // minus sign after a leading space, and a decimal point without digits behind it.
                // The messages compared at the end are in this same order.
                Type(dialog, 1003, "12x");
                PressOk(dialog);
            },
            [](QWidget& dialog) {
                Type(dialog, 1003, " -5");
                PressOk(dialog);
            },
            [](QWidget& dialog) {
                Type(dialog, 1003, "3.");
                PressOk(dialog);
            },
            [](QWidget& dialog) {
                Type(dialog, 1003, "50");
                PressOk(dialog);
            }});
    // Hours of -1 mean that there are none to edit: the edit opens blank and disabled instead of
    // showing a number. The 4505 cents must show as "$45.05", and the last argument adds the
    // Canadian line to the rate's label.
    const std::optional<LabourValues> read = AskLabourDialog(dialogs_, ui_, -1, 4505, true);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->rate, 5000);
    EXPECT_EQ(hours, "");
    EXPECT_FALSE(hoursEnabled);
    EXPECT_EQ(rate, "$45.05");
    EXPECT_EQ(rateLabel, "Rate\n(Canadian)");
    EXPECT_EQ(ui_.MessageTexts(),
              (std::vector<std::string>{"Please enter valid amount.", "Negative value not allowed.",
                                        "Invalid decimal."}));
}

TEST_F(QuoteDialogsQtTest, TheManualQuantityStepsWithinItsRangeAndIsChecked) {
    QString label;
    Script({[&label](QWidget& dialog) {
                label = ControlOf<QLabel>(dialog, 1013).text();
                auto& arrows = ControlOf<UpDownControl>(dialog, 1003);
                // Five steps up from 7 would give 12, but the arrows stop at 9.
                for (int press = 0; press < 5; ++press)
                    arrows.Step(1);
                EXPECT_EQ(ControlOf<QLineEdit>(dialog, 1002).text(), "9");
                // Typing gets past the limit of the arrows, so the range is checked again on OK
                // and 10 is refused.
                Type(dialog, 1002, "10");
                PressOk(dialog);
            },
            [](QWidget& dialog) {
                auto& arrows = ControlOf<UpDownControl>(dialog, 1003);
                // Twenty steps are more than the way down from 9 or 10, so the arrows must stop at
                // the lower end, -8, which OK then accepts.
                for (int press = 0; press < 20; ++press)
                    arrows.Step(-1);
                PressOk(dialog);
            }});
    EXPECT_EQ(AskManualQuantityDialog(dialogs_, ui_, "1234A: 2 picked", 7), -8);
    EXPECT_EQ(label, "1234A: 2 picked");
    EXPECT_EQ(ui_.MessageTexts().size(), 1u);
}

TEST_F(QuoteDialogsQtTest, TheHeaderRelabelsForTheCurrencyAndChecksTheState) {
    HeaderForm form;
    form.name = "Ann Smith";
    form.state = "NY";
    form.zip = "10001";
    QString zipLabel, stateLabel;
    Script({[&](QWidget& dialog) {
                auto& currency = ControlOf<QComboBox>(dialog, 1002);
                EXPECT_EQ(currency.currentText(), "United States Dollars");
                EXPECT_EQ(ControlOf<QLabel>(dialog, 1021).text(), "&Zip code:");
                // The labels follow the currency at once, not on OK, so they are read straight
                // after the change.
                currency.setCurrentIndex(1);
                zipLabel = ControlOf<QLabel>(dialog, 1021).text();
                stateLabel = ControlOf<QLabel>(dialog, 1022).text();
                // A digit is no letter, so "o1" is refused although it has two characters. The
                // message speaks of a province, not a state, because the currency was switched
                // before OK.
                Type(dialog, 1007, "o1");
                Type(dialog, 1008, "k1a 0b1");
                PressOk(dialog);
            },
            [](QWidget& dialog) {
                // Only the province is typed again: the postal code and the currency entered
                // before the refusal must still be there.
                Type(dialog, 1007, "on");
                PressOk(dialog);
            }});
    const std::optional<HeaderForm> read = AskHeaderDialog(dialogs_, ui_, form);
    EXPECT_EQ(zipLabel, "&Postal code:");
    EXPECT_EQ(stateLabel, "&Province:");
    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{"Enter 2 letter province abreviation."});
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->canadian);
    EXPECT_EQ(read->name, "Ann Smith");
    // The state and the postal code come back in capitals though typed in small letters.
    EXPECT_EQ(read->state, "ON");
    EXPECT_EQ(read->zip, "K1A 0B1");
}

} // namespace
} // namespace tarq
