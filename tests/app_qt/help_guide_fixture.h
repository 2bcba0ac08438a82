#pragma once

// The help window's tests: the widgets' QApplication, the guide folder they read, and a way to
// point the program at another data folder for one test.

#include "platform/data_directory.h"
#include "tests/platform/widgets/qt_widgets_fixture.h"

#include <QByteArray>
#include <filesystem>
#include <optional>

namespace tarq {

class HelpGuideTest : public QtWidgetsTest {
protected:
    void TearDown() override {
        // Guide windows without an owner outlive their test; close them so the next test
        // starts with none.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QStringLiteral("helpWindow"))
                window->close();
        }
        if (savedDataDir_)
            qputenv("TARQ_DATA_DIR", *savedDataDir_);
        else
            qunsetenv("TARQ_DATA_DIR");
    }

    // The guide as the build tree ships it.
    static std::filesystem::path GuideFolder() {
        const std::optional<std::filesystem::path> data = DataDirectory();
        EXPECT_TRUE(data) << "no data folder";
        return data.value_or(std::filesystem::path()) / "help";
    }

    // Makes the program look for its data in `folder` until the test ends.
    void UseDataFolder(const std::filesystem::path& folder) {
        if (!savedDataDir_ && qEnvironmentVariableIsSet("TARQ_DATA_DIR"))
            savedDataDir_ = qgetenv("TARQ_DATA_DIR");
        qputenv("TARQ_DATA_DIR", QByteArray::fromStdString(folder.string()));
    }

private:
    std::optional<QByteArray> savedDataDir_;
};

} // namespace tarq
