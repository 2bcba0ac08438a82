#pragma once

// A QApplication for the help window's tests, the guide folder they read, and a way to point
// the program at another data folder for one test.

#include "platform/data_directory.h"

#include <QApplication>
#include <QByteArray>
#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace tarq {

class HelpGuideTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (QApplication::instance())
            return;
        static int argc = 1;
        static char name[] = "tarq_app_qt_tests";
        static char* argv[] = {name, nullptr};
        application_ = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        delete application_;
        application_ = nullptr;
    }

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
    static inline QApplication* application_ = nullptr;
    std::optional<QByteArray> savedDataDir_;
};

} // namespace tarq
