#pragma once

// The main frame's tests: the widget tests' QApplication with the fonts loaded, a catalogue
// file whose Light Trucks hold a single listing (so a click on that category shows it), and the
// document over it driven by scripted dialogs. Start-up runs through the Qt shell as the
// program runs it.

#include "app/data_file.h"
#include "app/qt/main_frame.h"
#include "app/qt/qt_startup_shell.h"
#include "platform/testing/memory_settings_store.h"
#include "platform/testing/scripted_dialogs.h"
#include "platform/testing/scripted_ui.h"
#include "tests/platform/widgets/qt_widgets_fixture.h"

#include <filesystem>
#include <memory>

namespace tarq {

class MainFrameTest : public QtWidgetsTest {
protected:
    MainFrameTest();
    static void SetUpTestSuite();
    void TearDown() override;

    // Writes the catalogue file and runs start-up through the Qt shell, the first lookup
    // answered by `answers`. False when start-up failed.
    bool StartUp(std::vector<ScriptedDialogs::Answer> answers);
    void Answer(std::vector<ScriptedDialogs::Answer> answers);

    CMainFrame& Frame() const { return *shell_.Frame(); }
    CHTARQDoc& Document() const { return *shell_.Doc(); }

    const std::filesystem::path folder_;
    DataFile file_;
    ScriptedDialogs dialogs_;
    ScriptedUi ui_;
    MemorySettingsStore store_;
    QtStartupShell shell_{file_, {dialogs_, ui_, store_}, [](QWidget*) {}};
};

} // namespace tarq
