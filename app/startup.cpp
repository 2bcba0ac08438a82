/*
 * Runs the start-up steps in order and stops at the first failure, which can leave the main window
 * already shown.
 */
#include "app/startup.h"

namespace tarq {

bool RunStartup(StartupShell& shell, DataFile& file, StartupServices& services) {
    if (!shell.CreateDocument())
        return false;
    shell.ShowMainWindow();
    const DataFileLocator locator;
    if (!locator.OpenDataFile(file, shell.Document(), services))
        return false;
    return shell.StartDocumentAgain();
}

} // namespace tarq
