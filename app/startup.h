#pragma once

// The order of start-up. The window framework creates the document with its frame and view and
// shows the window; the catalogue is opened after that, and only then is the document started
// again to read the settings and run the first lookup.

#include "app/data_file.h"
#include "app/data_file_locator.h"

namespace tarq {

// The framework's side of start-up.
class StartupShell {
public:
    virtual ~StartupShell() = default;
    // Creates the frame, the view and the document and runs the document's new-document step,
    // which finds no lookup session yet. False when that fails.
    virtual bool CreateDocument() = 0;
    // Shows the main window maximised and repaints it.
    virtual void ShowMainWindow() = 0;
    // The one document, once created.
    virtual DataFileTarget& Document() = 0;
    // Runs the document's new-document step again, which now finds the lookup session: the
    // settings, the introduction when needed, the first lookup.
    virtual bool StartDocumentAgain() = 0;
};

// Runs start-up in its order. False when the program is to end before any lookup.
bool RunStartup(StartupShell& shell, DataFile& file, StartupServices& services);

} // namespace tarq
