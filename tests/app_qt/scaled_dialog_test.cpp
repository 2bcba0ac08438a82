// The dialogs that fit the screen by their font size, and a missing template.

#include "app/qt/about_box.h"
#include "app/qt/category_dialog.h"
#include "app/qt/dialog_template_builder.h"
#include "dialogs_fixture.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace tarq {
namespace {

// Each test sets a limit before the dialog is shown, then looks at the font and size it got.
class ScaledDialogTest : public DialogsTest {
protected:
    // Shows `dialog` and returns the point size and size it was shown at.
    std::pair<int, QSize> ShownLayout(ScaledDialog& dialog) {
        std::pair<int, QSize> shown;
        Script({[&shown](QWidget& open) {
            shown = {open.font().pointSize(), open.size()};
            // Rejecting closes the dialog, which is why ShowModal must return kDialogCancel below.
            qobject_cast<QDialog*>(&open)->reject();
        }});
        EXPECT_EQ(dialog.ShowModal(), kDialogCancel);
        return shown;
    }
};

TEST_F(ScaledDialogTest, ATooTallDialogIsShrunkPointByPointUntilItFits) {
    const DialogTemplate layout = *LoadDialogTemplate(kCategoryDialog);
    // The limit is the exact height at 8 points, so 8 is the first size that fits on the way down
    // from 10.
    const int limit = TemplatePixelSize(layout, 8).height();
    CategoryDialog dialog(nullptr);
    dialog.SetMaximumHeight(limit);
    const auto [points, size] = ShownLayout(dialog);
    EXPECT_EQ(points, 8);
    EXPECT_LE(size.height(), limit);
    // At 9 points the dialog would still be too tall, so it was not shrunk further than needed.
    EXPECT_GT(TemplatePixelSize(layout, 9).height(), limit);
}

TEST_F(ScaledDialogTest, ShrinkingStopsAtSixPoints) {
    CategoryDialog dialog(nullptr);
    // No font makes the dialog 10 pixels high, so only the lower bound can end the shrinking.
    dialog.SetMaximumHeight(10);
    EXPECT_EQ(ShownLayout(dialog).first, 6);
}

TEST_F(ScaledDialogTest, ADialogThatFitsKeepsItsOwnSize) {
    CategoryDialog dialog(nullptr);
    const auto [points, size] = ShownLayout(dialog);
    EXPECT_EQ(points, 10);
    EXPECT_EQ(size, TemplatePixelSize(*LoadDialogTemplate(kCategoryDialog), 10));
}

TEST_F(ScaledDialogTest, ANarrowDialogIsWidenedToItsMinimumWidth) {
    const DialogTemplate layout = *LoadDialogTemplate(100);
    // Without this the box might be wide enough from the start and the test would show nothing.
    ASSERT_LT(TemplatePixelSize(layout, 8).width(), 500);
    AboutBox box("", nullptr);
    const auto [points, size] = ShownLayout(box);
    EXPECT_GE(size.width(), 500);
    // One point less falls short of 500, so the font grew no more than it had to.
    EXPECT_LT(TemplatePixelSize(layout, points - 1).width(), 500);
}

TEST_F(ScaledDialogTest, AMissingTemplateIsReportedAndEndsAsCancel) {
    QString reported;
    Script({[&reported](QWidget& open) {
        // No template has the number 999, so the step meets a message box in place of the dialog.
        auto* box = qobject_cast<QMessageBox*>(&open);
        ASSERT_NE(box, nullptr);
        reported = box->text();
        box->accept();
    }});
    ScaledDialog dialog(999, nullptr);
    EXPECT_EQ(dialog.ShowModal(), kDialogCancel);
    EXPECT_EQ(reported, QStringLiteral("Cound not find dialog resource in resource chain"));
}

} // namespace
} // namespace tarq
