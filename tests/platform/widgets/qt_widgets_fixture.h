#pragma once

// A QApplication for the widget tests, and a way to answer the modal dialog a call opens.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace tarq {

class QtWidgetsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (QApplication::instance())
            return;
        static int argc = 1;
        static char name[] = "tarq_platform_widgets_tests";
        static char* argv[] = {name, nullptr};
        application_ = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        delete application_;
        application_ = nullptr;
    }

    // Once the call made next has opened its modal dialog, hands it to `answer`, which is to
    // close it; a dialog that did not open fails the test.
    static void AnswerNextDialog(std::function<void(QWidget&)> answer) {
        QTimer::singleShot(0, [answer] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) {
                ADD_FAILURE() << "no modal dialog opened";
                return;
            }
            answer(*dialog);
        });
    }

private:
    static inline QApplication* application_ = nullptr;
};

} // namespace tarq
