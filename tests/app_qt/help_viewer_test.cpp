/*
 * Drives the help window through ShowHelp and InstallHelpKey and checks which page it shows, then
 * checks the guide's HTML files on disk. The window tests find the guide by the object names
 * helpWindow and helpBrowser, first among the owner's children and otherwise among the visible
 * top-level windows, so those names are part of what is tested. The file tests read the pages as
 * text and pull out attribute values with a regular expression, without opening a window. Both
 * kinds take the guide from the data folder, which one test replaces and the fixture's TearDown
 * restores.
 */
#include "app/qt/help_viewer.h"
#include "tests/app_qt/help_guide_fixture.h"

#include <QAction>
#include <QDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tarq {
namespace {

// The pages the program's windows and dialogs open the guide at.
const std::vector<std::string> kTopics = {"lookup", "quote", "printing", "introduction", "about"};

// The guide browser that belongs to `owner`, or null.
QTextBrowser* GuideBrowserOf(QWidget& owner) {
    // The search covers only what the owner holds, so a guide opened without an owner, or by
    // another dialog, gives null.
    QWidget* window = owner.findChild<QWidget*>(QStringLiteral("helpWindow"));
    return window ? window->findChild<QTextBrowser*>(QStringLiteral("helpBrowser")) : nullptr;
}

// The guide window shown, wherever it belongs, or null.
QWidget* ShownGuideWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // A closed window may still exist as an object, so visibility is what tells an open guide
        // from a closed one.
        if (window->objectName() == QStringLiteral("helpWindow") && window->isVisible())
            return window;
    }
    return nullptr;
}

// The button of `window` for the action named `text`, or null.
QToolButton* ToolButtonOf(QWidget& window, const QString& text) {
    for (QToolButton* button : window.findChildren<QToolButton*>()) {
        if (button->defaultAction() && button->defaultAction()->text() == text)
            return button;
    }
    return nullptr;
}

std::string PageShown(QTextBrowser& browser) {
    // The file name leaves out the folder and the anchor: a source ending in help/quote.html#rates
    // gives quote.html.
    return browser.source().fileName().toStdString();
}

std::string ReadFile(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty text, in which no attributes are found.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every value of the `attribute` attributes (href, src, id, ...) in an HTML text.
std::vector<std::string> AttributeValues(const std::string& html, const std::string& attribute) {
    std::vector<std::string> values;
    // The word boundary keeps a longer name from matching: for id, the text id="rates" gives
    // rates, while grid="rates" gives nothing. Values must stand in double quotes to be found.
    const QRegularExpression pattern(
        QStringLiteral("\\b%1\\s*=\\s*\"([^\"]*)\"").arg(QString::fromStdString(attribute)));
    auto matches = pattern.globalMatch(QString::fromStdString(html));
    while (matches.hasNext())
        values.push_back(matches.next().captured(1).toStdString());
    return values;
}

std::vector<std::filesystem::path> GuidePages(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> pages;
    // Subfolders are not entered, and the order of the pages is unspecified, so callers must not
    // depend on it.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".html")
            pages.push_back(entry.path());
    }
    return pages;
}

using HelpViewerTest = HelpGuideTest;

TEST_F(HelpViewerTest, F1InADialogOpensTheGuideAtItsTopic) {
    for (const std::string& topic : kTopics) {
        SCOPED_TRACE(topic);
        QDialog dialog;
        InstallHelpKey(dialog, topic);
        dialog.show();
        // The key press is meant for the active window, so the dialog is activated and waited for
        // before F1 is sent.
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

        QTest::keyClick(&dialog, Qt::Key_F1);

        QTextBrowser* browser = GuideBrowserOf(dialog);
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(PageShown(*browser), topic + ".html");
        EXPECT_TRUE(browser->window()->isVisible());
        EXPECT_FALSE(browser->toPlainText().isEmpty());
    }
}

TEST_F(HelpViewerTest, AskingAgainTurnsTheOneGuideWindowToTheNewPage) {
    QDialog dialog;
    ShowHelp(&dialog, "lookup");
    ShowHelp(&dialog, "quote");

    // The count includes hidden windows, so a second window would be noticed even if the first had
    // been closed rather than reused.
    EXPECT_EQ(dialog.findChildren<QWidget*>(QStringLiteral("helpWindow")).size(), 1);
    QTextBrowser* browser = GuideBrowserOf(dialog);
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(PageShown(*browser), "quote.html");
}

// A guide window of its own would be blocked while a dialog runs modally: the guide opened
// from a dialog must take the mouse.
TEST_F(HelpViewerTest, TheGuideOpenedFromAModalDialogTakesClicks) {
    QDialog dialog;
    InstallHelpKey(dialog, "quote");
    std::string shownAfterClick;
    // Queued before exec, which blocks, the timer fires once the dialog's own event loop is
    // running. The captured locals are still alive then, because exec returns before they go out
    // of scope.
    QTimer::singleShot(0, [&] {
        QApplication::setActiveWindow(&dialog);
        QTest::keyClick(&dialog, Qt::Key_F1);
        QWidget* guide = ShownGuideWindow();
        QToolButton* contents = guide ? ToolButtonOf(*guide, "&Contents") : nullptr;
        // The guide opens at quote.html, so index.html can only come from a click that arrived. If
        // the guide or its button is not found, shownAfterClick stays empty and the check after
        // exec fails.
        if (contents) {
            // Through the window system, where a modal dialog blocks the windows it does not own.
            QTest::mouseClick(guide->windowHandle(), Qt::LeftButton, {},
                              contents->mapTo(guide, contents->rect().center()));
            shownAfterClick =
                PageShown(*guide->findChild<QTextBrowser*>(QStringLiteral("helpBrowser")));
        }
        // Reached whether or not the guide was found; without it exec would not return and the
        // test would hang.
        dialog.reject();
    });
    dialog.exec();

    EXPECT_EQ(shownAfterClick, "index.html");
}

TEST_F(HelpViewerTest, EscapeOrCtrlWClosesTheGuideWindow) {
    const std::vector<QKeySequence> keys = {QKeySequence(Qt::Key_Escape),
                                            QKeySequence(Qt::CTRL | Qt::Key_W)};
    for (const QKeySequence& keySequence : keys) {
        SCOPED_TRACE(keySequence.toString().toStdString());
        // A new dialog for each key gives each round a guide of its own, and the dialog takes its
        // guide with it when it is destroyed.
        QDialog dialog;
        ShowHelp(&dialog, "lookup");
        QWidget* guide = ShownGuideWindow();
        ASSERT_NE(guide, nullptr);
        QApplication::setActiveWindow(guide);
        QTest::keySequence(guide, keySequence);
        EXPECT_EQ(ShownGuideWindow(), nullptr);
    }
}

TEST_F(HelpViewerTest, NoTopicOpensTheContents) {
    QDialog dialog;
    ShowHelp(&dialog);

    QTextBrowser* browser = GuideBrowserOf(dialog);
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(PageShown(*browser), "index.html");
}

TEST_F(HelpViewerTest, AMissingGuideIsReportedAndOpensNoWindow) {
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "tarq-no-guide";
    std::filesystem::create_directories(empty);
    // Must come before ShowHelp, which then looks for help/quote.html in a folder that has no help
    // subfolder.
    UseDataFolder(empty);
    QDialog dialog;

    QString message;
    // Arranged before the call because the message is checked as soon as ShowHelp returns. A
    // dialog that is not a message box is closed too, but leaves the message empty, so the checks
    // on it fail.
    AnswerNextDialog([&message](QWidget& box) {
        auto* messageBox = qobject_cast<QMessageBox*>(&box);
        if (messageBox)
            message = messageBox->text();
        box.close();
    });
    ShowHelp(&dialog, "quote");

    EXPECT_TRUE(message.contains(QStringLiteral("user guide cannot be shown")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromStdString((empty / "help" / "quote.html").string())));
    EXPECT_EQ(GuideBrowserOf(dialog), nullptr);
}

TEST_F(HelpViewerTest, EveryTopicHasAPage) {
    for (const std::string& topic : kTopics) {
        EXPECT_TRUE(std::filesystem::is_regular_file(GuideFolder() / (topic + ".html"))) << topic;
    }
}

// Each link of the guide leads to a page of the guide, and to an anchor that page has; no link
// leaves the guide, since the guide is read without a network.
TEST_F(HelpViewerTest, EveryLinkInTheGuideResolves) {
    const std::filesystem::path folder = GuideFolder();
    for (const std::filesystem::path& page : GuidePages(folder)) {
        const std::string html = ReadFile(page);
        std::vector<std::string> targets = AttributeValues(html, "href");
        for (const std::string& source : AttributeValues(html, "src"))
            targets.push_back(source);
        for (const std::string& target : targets) {
            SCOPED_TRACE(page.filename().string() + " -> " + target);
            // A colon marks a target with a scheme, such as https: or mailto:. Stopping here also
            // keeps such a target from being looked up as a file name.
            ASSERT_EQ(target.find(':'), std::string::npos) << "leaves the guide";
            // For quote.html#rates the hash is at 10, so the file is the first 10 characters and
            // the anchor starts at 11. For #rates the hash is at 0 and the file is empty, which
            // means the page itself. Without a hash the whole target is the file and there is no
            // anchor to check.
            const std::size_t hash = target.find('#');
            const std::string file = target.substr(0, hash);
            const std::filesystem::path linked = file.empty() ? page : folder / file;
            ASSERT_TRUE(std::filesystem::is_regular_file(linked));
            if (hash == std::string::npos)
                continue;
            const std::vector<std::string> ids = AttributeValues(ReadFile(linked), "id");
            EXPECT_NE(std::find(ids.begin(), ids.end(), target.substr(hash + 1)), ids.end());
        }
    }
}

TEST_F(HelpViewerTest, TheContentsLinkEveryPage) {
    const std::filesystem::path folder = GuideFolder();
    const std::vector<std::string> links = AttributeValues(ReadFile(folder / "index.html"), "href");
    const std::set<std::string> linked(links.begin(), links.end());
    for (const std::filesystem::path& page : GuidePages(folder)) {
        if (page.filename() == "index.html")
            continue;
        // The match is on the exact file name, so a link to quote.html#rates alone does not count
        // as a link to quote.html.
        EXPECT_TRUE(linked.count(page.filename().string())) << page.filename();
    }
}

} // namespace
} // namespace tarq
