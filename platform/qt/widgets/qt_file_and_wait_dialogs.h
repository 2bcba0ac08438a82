#pragma once

// The open-file dialog and the wait pointer, for the widgets' DialogQuestions to pass its
// AskOpenFile and SetWaiting on to. Needs a QApplication.

#include "platform/dialog_questions.h"

#include <QString>
#include <string>

namespace tarq {

// A filter of description and pattern pairs ("Text Files (*.txt)|*.txt|All Files (*.*)|*.*||")
// as Qt's filter string ("Text Files (*.txt);;All Files (*)"): each description shows its own
// patterns, "*.*" becomes "*" (every file, with or without a dot) and ";" between patterns a
// blank.
QString QtFileDialogFilter(const std::string& filter);

class QtFileAndWaitDialogs {
public:
    // The chosen path is in the file system's own encoding, as the file streams open it.
    OpenFileAnswer AskOpenFile(const OpenFileQuestion& question);
    // Repeated calls with the same value change nothing.
    void SetWaiting(bool waiting);

private:
    bool waiting_ = false;
};

} // namespace tarq
