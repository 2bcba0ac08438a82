/*
 * Turns the core's filter text and file question into a Qt dialog and the chosen file back into
 * bytes, and shows a wait pointer over the whole application. Each question builds its own dialog;
 * the only state kept between calls is the flag that pairs each override cursor with one restore.
 */
#include "platform/qt/widgets/qt_file_and_wait_dialogs.h"

#include "platform/qt/qt_windows1252.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QStringList>

namespace tarq {
namespace {

// "*.txt; *.*" becomes "*.txt *": the blank after the semicolon is trimmed, since blanks separate
// the patterns in the result.
QString QtPatterns(const QString& patterns) {
    QStringList converted;
    for (const QString& pattern : patterns.split(u';', Qt::SkipEmptyParts))
        converted << (pattern.trimmed() == QStringLiteral("*.*") ? QStringLiteral("*")
                                                                 : pattern.trimmed());
    return converted.join(u' ');
}

// The description without a pattern list of its own at its end, which Qt would read instead
// of the one given beside it.
QString BareDescription(const QString& description) {
    const QString trimmed = description.trimmed();
    const qsizetype open = trimmed.lastIndexOf(u'(');
    if (!trimmed.endsWith(u')') || open < 0)
        return trimmed;
    return trimmed.left(open).trimmed();
}

} // namespace

QString QtFileDialogFilter(const std::string& filter) {
    const QStringList parts = Windows1252ToQString(filter).split(u'|');
    QStringList filters;
    // Steps by pairs, so a last description without a pattern is left out. "A|*.a||" splits into
    // "A", "*.a" and two empty parts, and the loop ends at the first of those.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break; // the "||" that ends the list
        const QString patterns = QtPatterns(parts[i + 1]);
        if (!patterns.isEmpty())
            filters << BareDescription(parts[i]) + QStringLiteral(" (") + patterns + u')';
    }
    return filters.join(QStringLiteral(";;"));
}

OpenFileAnswer QtFileAndWaitDialogs::AskOpenFile(const OpenFileQuestion& question) {
    QFileDialog dialog(nullptr, QString(), QString(), QtFileDialogFilter(question.filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(question.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Paths are file system names, not catalogue text.
    const QString initial = QFile::decodeName(question.initialName.c_str());
    if (!initial.isEmpty())
        dialog.selectFile(initial);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {true, QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString()};
}

void QtFileAndWaitDialogs::SetWaiting(bool waiting) {
    // Qt stacks override cursors: a second set would need a second restore before the normal
    // pointer came back.
    if (waiting == waiting_)
        return;
    waiting_ = waiting;
    if (waiting)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace tarq
