// htarq, the desktop program. It takes no arguments: it opens the catalogue file of the
// current folder (or one the user picks), then runs the first lookup.

#include "app/qt/qt_dialog_questions.h"
#include "app/qt/qt_startup_shell.h"
#include "app/startup.h"
#include "platform/data_directory.h"
#include "platform/freetype/freetype_font_source.h"
#include "platform/qt/qt_bundled_fonts.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/qt/widgets/qt_ui_services.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>

namespace {

using namespace tarq;

// The pages are drawn with the bundled faces by name: a face Qt does not know would be
// replaced by another without a word, and the listings would show the wrong symbols.
bool FontsReady(UiServices& ui) {
    std::string reason;
    if (BundledFontsReady(reason))
        return true;
    const std::optional<std::filesystem::path> data = DataDirectory();
    const std::string message =
        "The program's fonts cannot be used: " + reason + ".\n" +
        (data ? "Data folder: " + data->string()
              : "No data folder was found: set TARQ_DATA_DIR, or install share/halvern-tarq "
                "beside the program's bin folder.");
    std::fprintf(stderr, "htarq: %s\n", message.c_str());
    ui.ShowMessage(message, MessageButtons::kOk, MessageIcon::kWarning);
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc > 1) {
        std::fprintf(stderr, "htarq: takes no arguments (got \"%s\")\n", argv[1]);
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(":/icons/htarq.svg"));
    QtUiServices ui;
    if (!FontsReady(ui))
        return 1;
    const std::unique_ptr<FontSource> fonts = CreateFreetypeFontSourceWithBundledFonts();
    if (fonts == nullptr) {
        std::fprintf(stderr, "htarq: the font library could not be started\n");
        return 1;
    }

    DataFile file;
    QtDialogQuestions dialogs;
    QtSettingsStore settingsStore;
    QtStartupShell shell(file, {dialogs, ui, settingsStore},
                         [&dialogs](QWidget* frame) { dialogs.SetParent(frame); });
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [&shell] { shell.Close(); });
    StartupServices services{ui, dialogs, *fonts};
    if (!RunStartup(shell, file, services))
        return 1;
    return QApplication::exec();
}
