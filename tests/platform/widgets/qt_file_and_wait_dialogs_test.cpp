/*
 * Checks how a file question and a wait request appear in Qt. The filter test compares converted
 * strings directly; the dialog test queues an answer, lets AskOpenFile block in its modal dialog,
 * and checks what the queued function saw there. The waiting test watches the application's
 * override cursor.
 */
#include "platform/qt/widgets/qt_file_and_wait_dialogs.h"
#include "qt_widgets_fixture.h"

#include <QCursor>
#include <QFileDialog>
#include <QGuiApplication>

namespace tarq {
namespace {

// A filter alternates descriptions and patterns between bars. Semicolons between patterns become
// blanks, ";;" separates the resulting filters, and "*.*" becomes "*", because in Qt "*.*" would
// leave out names without a dot.
TEST(QtFileDialogFilterTest, PairsBecomeQtFilters) {
    struct Case {
        const char* filter;
        const char* expected;
    };
    const Case cases[] = {
        {"HTARQ x87 Files (*.x87)|*.x87|All Files (*.*)|*.*||",
         "HTARQ x87 Files (*.x87);;All Files (*)"},
        // A description without its patterns gets them; several patterns are blank-separated.
        {"Pictures|*.png;*.eps||", "Pictures (*.png *.eps)"},
        // The patterns beside the description are the ones that count.
        {"Text (*.txt)|*.txt;*.text||", "Text (*.txt *.text)"},
        {"Caf\xE9 (*.x87)|*.x87||", "Caf\u00E9 (*.x87)"},
        {"", ""},
        // A description without patterns is dropped.
        {"Half|", ""},
    };
    // The expected text is UTF-8, while the filter holds one byte per character: \xE9 has to come
    // out as U+00E9.
    for (const Case& c : cases)
        EXPECT_EQ(QtFileDialogFilter(c.filter), QString::fromUtf8(c.expected)) << c.filter;
}

class QtFileAndWaitDialogsTest : public QtWidgetsTest {
protected:
    QtFileAndWaitDialogs dialogs_;
};

TEST_F(QtFileAndWaitDialogsTest, TheOpenFileDialogAsksWithTheQuestionAndGivesThePath) {
    const OpenFileQuestion question{"HTARQ x87 Files (*.x87)|*.x87|All Files (*.*)|*.*||", true,
                                    "HTARQ.x87"};
    QStringList shownFilters;
    // Starts at a mode other than the expected one, so the check below fails if the dialog was
    // never inspected.
    QFileDialog::FileMode shownMode = QFileDialog::AnyFile;
    // Has to be queued before AskOpenFile, which does not return until the dialog is closed.
    AnswerNextDialog([&](QWidget& widget) {
        auto* dialog = qobject_cast<QFileDialog*>(&widget);
        ASSERT_NE(dialog, nullptr);
        shownFilters = dialog->nameFilters();
        shownMode = dialog->fileMode();
        dialog->reject();
    });
    const OpenFileAnswer cancelled = dialogs_.AskOpenFile(question);
    EXPECT_FALSE(cancelled.ok);
    EXPECT_EQ(shownFilters, (QStringList{QStringLiteral("HTARQ x87 Files (*.x87)"),
                                         QStringLiteral("All Files (*)")}));
    EXPECT_EQ(shownMode, QFileDialog::ExistingFile);
}

TEST_F(QtFileAndWaitDialogsTest, WaitingShowsTheBusyPointerUntilItEnds) {
    // The override cursor belongs to the whole application, so one left behind earlier would spoil
    // the checks below.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    dialogs_.SetWaiting(true);
    // Qt stacks override cursors, so pushing one per call would leave one behind after a single
    // end.
    dialogs_.SetWaiting(true);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // One end takes it away, however often waiting was asked for.
    dialogs_.SetWaiting(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // An end without a wait changes nothing.
    dialogs_.SetWaiting(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace tarq
