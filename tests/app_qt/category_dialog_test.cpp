// The category dialog that begins a lookup.

#include "app/qt/animation_player.h"
#include "app/qt/category_dialog.h"
#include "app/qt/qt_dialog_questions.h"
#include "dialogs_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace tarq {
namespace {

// Answers the category dialog by clicks and keys from a scripted callback and checks which
// category AskCategory returns. The callback is queued before the call because the call does not
// return until the dialog has closed; what it notes about the dialog is compared afterwards.
class CategoryDialogTest : public DialogsTest {};

TEST_F(CategoryDialogTest, EachButtonEndsTheDialogWithItsCategory) {
    const std::pair<int, CategoryButton> kButtons[] = {
        {1051, CategoryButton::kPassengerCars},        {1007, CategoryButton::kLightTrucks},
        {1008, CategoryButton::kRecreationalVehicles}, {1014, CategoryButton::kNumericalListing},
        {1017, CategoryButton::kNewUserHelp},          {2, CategoryButton::kCancel},
    };
    QtDialogQuestions dialogs;
    for (const auto& [number, category] : kButtons) {
        SCOPED_TRACE(number);
        // A new script is queued for each round, as every AskCategory call opens a dialog of its
        // own.
        Script({[number](QWidget& dialog) {
            QTest::mouseClick(&ControlOf<QPushButton>(dialog, number), Qt::LeftButton);
        }});
        EXPECT_EQ(dialogs.AskCategory(), category);
    }
}

TEST_F(CategoryDialogTest, OpensOnPassengerCarsWithItsAnimationInThePlaceholdersPlace) {
    QString caption;
    // Starting from true makes the later check fail if the callback never ran.
    bool placeholderShown = true;
    QRect placeholder, animation;
    bool animationPlays = false, animationLoops = false;
    Script({[&](QWidget& dialog) {
        caption = dialog.windowTitle();
        const QLabel& label = ControlOf<QLabel>(dialog, 1000);
        placeholderShown = label.isVisible();
        placeholder = label.geometry();
        const auto players = dialog.findChildren<AnimationPlayer*>();
        // Without exactly one player the rectangle stays null and both flags stay false, so the
        // checks below fail instead of reading a missing element.
        if (players.size() == 1) {
            animation = players.front()->geometry();
            animationPlays = players.front()->IsPlaying();
            animationLoops = players.front()->IsLooping();
        }
        // Enter presses the button that has the focus.
        QTest::keyClick(&dialog, Qt::Key_Return);
    }});
    QtDialogQuestions dialogs;
    EXPECT_EQ(dialogs.AskCategory(), CategoryButton::kPassengerCars);
    EXPECT_EQ(caption, QStringLiteral("Begin Application Search"));
    EXPECT_FALSE(placeholderShown);
    // The placeholder gives the position alone; the size is the movie's fixed 385 by 279 pixels.
    EXPECT_EQ(animation, QRect(placeholder.topLeft(), QSize(385, 279)));
    EXPECT_TRUE(animationPlays);
    EXPECT_TRUE(animationLoops);
}

TEST_F(CategoryDialogTest, EscapeCancels) {
    // Escape has to give the same answer as a click on button 2.
    Script({[](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }});
    QtDialogQuestions dialogs;
    EXPECT_EQ(dialogs.AskCategory(), CategoryButton::kCancel);
}

} // namespace
} // namespace tarq
