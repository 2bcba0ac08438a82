#pragma once

// A QApplication with the bundled fonts known to Qt, for the printing tests, and a way to
// close the modal box a call opens.

#include "platform/qt/qt_bundled_fonts.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace tarq {

class DocumentPrintingTestBase : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "tarq_app_qt_tests";
            static char* argv[] = {name, nullptr};
            application_ = new QApplication(argc, argv);
        }
        std::string reason;
        ASSERT_TRUE(BundledFontsReady(reason)) << reason;
    }
    static void TearDownTestSuite() {
        delete application_;
        application_ = nullptr;
    }

    // Closes the modal box that the call made next opens, remembering its text; a box that
    // did not open fails the test.
    void CloseNextBox() {
        QTimer::singleShot(0, [this] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) {
                ADD_FAILURE() << "no modal box opened";
                return;
            }
            boxesClosed_ += 1;
            box->close();
        });
    }

    int boxesClosed_ = 0;

private:
    static inline QApplication* application_ = nullptr;
};

} // namespace tarq
