// The About box and the pages of the new-user introduction.

#include "app/qt/about_box.h"
#include "app/qt/animation_player.h"
#include "app/qt/qt_dialog_questions.h"
#include "dialogs_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace tarq {
namespace {

// Opens each dialog through its public call and inspects it from a callback given to Script
// beforehand. The callback works while the dialog is open and must also close it, so it copies
// what it sees into locals that are checked once the call has returned.
class AboutAndIntroductionTest : public DialogsTest {};

TEST_F(AboutAndIntroductionTest, TheAboutBoxPlaysItsAnimationWhereTheLogoStandsThenShowsTheLogo) {
    QString caption, dates;
    bool logoHiddenAtFirst = false, animationOverLogo = false, logoShownAtTheEnd = false;
    bool logoDrawn = false, animationGone = false;
    int width = 0;
    Script({[&](QWidget& dialog) {
        caption = dialog.windowTitle();
        dates = ControlOf<QLabel>(dialog, 1018).text();
        width = dialog.width();
        const QLabel& logo = ControlOf<QLabel>(dialog, 1020);
        logoDrawn = !logo.pixmap().isNull();
        logoHiddenAtFirst = !logo.isVisible();
        // The players are looked at before the wait below, because the animation is expected to be
        // gone from the dialog when the logo appears.
        const auto players = dialog.findChildren<AnimationPlayer*>();
        animationOverLogo = players.size() == 1 && players.front()->isVisible() &&
                            players.front()->geometry() == logo.geometry();
        // The wait keeps events running so that the animation can play to its end; it gives up
        // after ten seconds.
        logoShownAtTheEnd = QTest::qWaitFor([&logo] { return logo.isVisible(); }, 10000);
        animationGone = dialog.findChildren<AnimationPlayer*>().isEmpty();
        QTest::keyClick(&dialog, Qt::Key_Return);
    }});
    ShowAboutBox(nullptr, "Executable: 04/28/2004\r\nApplication data: UNKNOWN");
    EXPECT_EQ(caption, QStringLiteral("About Halvern TARQ"));
    // The carriage returns passed in are dropped, leaving plain line feeds in the label.
    EXPECT_EQ(dates, QStringLiteral("Executable: 04/28/2004\nApplication data: UNKNOWN"));
    EXPECT_GE(width, 500);
    EXPECT_TRUE(logoDrawn);
    EXPECT_TRUE(logoHiddenAtFirst);
    EXPECT_TRUE(animationOverLogo);
    EXPECT_TRUE(logoShownAtTheEnd);
    EXPECT_TRUE(animationGone);
}

TEST_F(AboutAndIntroductionTest, EachIntroductionPageGoesOnWithNext) {
    const std::pair<int, const char*> kPages[] = {
        {0, "Welcome to..."},
        {1, "We have tried to make Halvern TARQ as easy to use as possible ."},
    };
    QtDialogQuestions dialogs;
    for (const auto& [page, text] : kPages) {
        SCOPED_TRACE(page);
        bool found = false;
        QString caption;
        // The init capture gives the lambda its own copy of the text pointer, since C++17 does not
        // let a lambda capture a structured binding by name.
        Script({[&, text = text](QWidget& dialog) {
            caption = dialog.windowTitle();
            for (const QLabel* label : dialog.findChildren<QLabel*>())
                found = found || label->text() == QString::fromUtf8(text);
            QTest::mouseClick(&ControlOf<QPushButton>(dialog, 1), Qt::LeftButton);
        }});
        dialogs.ShowIntroductionPage(page);
        EXPECT_TRUE(found);
        EXPECT_EQ(caption, QStringLiteral("New User Initiation"));
    }
}

} // namespace
} // namespace tarq
