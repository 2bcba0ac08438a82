// F1 in each dialog opens the user guide at the page about that dialog.

#include "app/qt/about_box.h"
#include "app/qt/qt_dialog_questions.h"
#include "dialogs_fixture.h"

#include <QTest>
#include <QTextBrowser>

namespace tarq {
namespace {

// The page the guide window that belongs to `dialog` shows; empty when none opened.
QString GuidePageOf(QWidget& dialog) {
    for (QWidget* window : dialog.findChildren<QWidget*>()) {
        if (window->objectName() != QStringLiteral("helpWindow"))
            continue;
        const auto* browser = window->findChild<QTextBrowser*>();
        const QString page = browser ? browser->source().fileName() : QString();
        window->close();
        return page;
    }
    return {};
}

class DialogHelpTest : public DialogsTest {};

TEST_F(DialogHelpTest, FOneOpensTheGuideAtTheDialogsPage) {
    QtDialogQuestions dialogs;
    SelectionQuestion years;
    years.resource = 138;
    const std::pair<std::function<void()>, const char*> kDialogs[] = {
        {[&] { dialogs.AskCategory(); }, "lookup.html"},
        {[&] { dialogs.AskSelection(years); }, "lookup.html"},
        {[&] { dialogs.AskDiscount({"5"}); }, "quote.html"},
        {[&] { dialogs.AskLabour({}); }, "quote.html"},
        {[&] { dialogs.AskManualQuantity({}); }, "quote.html"},
        {[&] { dialogs.AskPartNumber({}); }, "quote.html"},
        {[&] { dialogs.AskCurrencyAndHeader({}); }, "printing.html"},
        {[&] { dialogs.ShowIntroductionPage(1); }, "introduction.html"},
        {[] { ShowAboutBox(nullptr, ""); }, "about.html"},
    };
    for (const auto& [open, page] : kDialogs) {
        SCOPED_TRACE(page);
        QString shown;
        Script({[&shown](QWidget& dialog) {
            // F1 is a shortcut of the active window.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            QTest::keyClick(&dialog, Qt::Key_F1);
            shown = GuidePageOf(dialog);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        }});
        open();
        EXPECT_EQ(shown, QString::fromUtf8(page));
    }
}

} // namespace
} // namespace tarq
