/*
 * Drives the real Qt message box, font chooser and quantity dialog through QtUiServices. Each test
 * first queues a function with AnswerNextDialog, then makes the blocking call; the function runs
 * while the dialog is open, notes what it shows and closes it. The tests then compare both the
 * recorded contents and the value returned.
 */
#include "platform/qt/widgets/qt_ui_services.h"
#include "qt_widgets_fixture.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <algorithm>
#include <optional>

namespace tarq {
namespace {

class QtUiServicesTest : public QtWidgetsTest {
protected:
    // What the next message box showed.
    struct Shown {
        QString caption;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
    };

    // Presses `button` on the next message box and records what it showed.
    void PressOnNextBox(QMessageBox::StandardButton button) {
        // Runs later, inside the dialog's event loop, so the button is captured by value: the
        // parameter is gone by then.
        AnswerNextDialog([this, button](QWidget& widget) {
            auto* box = qobject_cast<QMessageBox*>(&widget);
            ASSERT_NE(box, nullptr);
            // Recorded before the click, which closes the box.
            shown_ = Shown{box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
            ASSERT_NE(box->button(button), nullptr);
            box->button(button)->click();
        });
    }

    QtUiServices ui_;
    // Empty until a box has been seen, which tells no box apart from a box with default contents.
    std::optional<Shown> shown_;
};

// Each case pairs a request with the button to press, the answer it should give, and the icon and
// buttons the box should show. Both answers of a yes/no box are tried.
TEST_F(QtUiServicesTest, MessageBoxesShowTheTextWithTheCaptionIconAndButtons) {
    struct Case {
        MessageButtons buttons;
        MessageIcon icon;
        QMessageBox::StandardButton pressed;
        MessageAnswer expected;
        QMessageBox::Icon shownIcon;
        QMessageBox::StandardButtons shownButtons;
    };
    const Case cases[] = {
        {MessageButtons::kOk, MessageIcon::kNone, QMessageBox::Ok, MessageAnswer::kOk,
         QMessageBox::NoIcon, QMessageBox::Ok},
        {MessageButtons::kOk, MessageIcon::kWarning, QMessageBox::Ok, MessageAnswer::kOk,
         QMessageBox::Warning, QMessageBox::Ok},
        {MessageButtons::kYesNo, MessageIcon::kNone, QMessageBox::Yes, MessageAnswer::kYes,
         QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No},
        {MessageButtons::kYesNo, MessageIcon::kNone, QMessageBox::No, MessageAnswer::kNo,
         QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No},
    };
    for (const Case& c : cases) {
        // Without this, a box that never appeared would be judged by the previous case's record.
        shown_.reset();
        PressOnNextBox(c.pressed);
        EXPECT_EQ(ui_.ShowMessage("Unable to open <x>.x87: caf\xE9\r\nnext", c.buttons, c.icon),
                  c.expected);
        ASSERT_TRUE(shown_.has_value());
        EXPECT_EQ(shown_->caption, QStringLiteral("Halvern TARQ"));
        // The text has to arrive literally: <x> is not taken as markup, \xE9 becomes U+00E9 and
        // the CR LF pair becomes one line feed.
        EXPECT_EQ(shown_->text, QStringLiteral("Unable to open <x>.x87: caf\u00E9\nnext"));
        EXPECT_EQ(shown_->icon, c.shownIcon);
        EXPECT_EQ(shown_->buttons, c.shownButtons);
    }
}

TEST_F(QtUiServicesTest, TheFontChooserGivesTheChosenFaceOrNothing) {
    // Kept in a variable because boldItalic is an iterator into this list and is used until the
    // end of the checks.
    const QStringList families = QFontDatabase::families();
    // Installed fonts differ between machines, so the test takes the first family that offers the
    // style by name and is skipped if there is none.
    const auto boldItalic = std::find_if(families.begin(), families.end(), [](const QString& f) {
        return QFontDatabase::styles(f).contains(QStringLiteral("Bold Italic"));
    });
    if (boldItalic == families.end())
        GTEST_SKIP() << "no face with a bold italic style installed";
    const QFont chosen = QFontDatabase::font(*boldItalic, QStringLiteral("Bold Italic"), 12);
    AnswerNextDialog([&](QWidget& widget) {
        auto* dialog = qobject_cast<QFontDialog*>(&widget);
        ASSERT_NE(dialog, nullptr);
        // Sets the font as a user's pick would, so the answer has to come from the dialog's state
        // on accepting.
        dialog->setCurrentFont(chosen);
        dialog->accept();
    });
    const std::optional<FontChoice> choice = ui_.ChooseFont();
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->faceName, boldItalic->toStdString());
    // Bold is 700 on the scale FontChoice uses.
    EXPECT_EQ(choice->weight, 700);
    EXPECT_TRUE(choice->italic);

    // Cancelling needs only reject(), so the cast to QDialog is enough here.
    AnswerNextDialog([](QWidget& widget) {
        auto* dialog = qobject_cast<QDialog*>(&widget);
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
    EXPECT_EQ(ui_.ChooseFont(), std::nullopt);
}

TEST_F(QtUiServicesTest, TheQuantityQuestionStartsAtTheQuantityAndGivesTheAnswer) {
    // Differs from the 3 passed in, so the check below shows that the dialog really started at the
    // given quantity.
    int shownValue = 0;
    QString shownLabel;
    AnswerNextDialog([&](QWidget& widget) {
        auto* dialog = qobject_cast<QInputDialog*>(&widget);
        ASSERT_NE(dialog, nullptr);
        shownValue = dialog->intValue();
        shownLabel = dialog->labelText();
        // QInputDialog clamps a value to its range, so getting -8 back also shows that negative
        // quantities are allowed.
        dialog->setIntValue(-8);
        dialog->accept();
    });
    EXPECT_EQ(ui_.AskQuantity("Part 12\xBD", 3), -8);
    EXPECT_EQ(shownValue, 3);
    // The label is converted like the message text: \xBD becomes U+00BD.
    EXPECT_EQ(shownLabel, QStringLiteral("Part 12\u00BD"));

    AnswerNextDialog([](QWidget& widget) {
        auto* dialog = qobject_cast<QDialog*>(&widget);
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
    // A cancelled question gives no value, not the starting quantity 3.
    EXPECT_EQ(ui_.AskQuantity("Part 12", 3), std::nullopt);
}

} // namespace
} // namespace tarq
