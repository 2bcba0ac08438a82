#pragma once

// A QApplication for the dialog tests and a script of steps, each run on the modal dialog
// that is open when its turn comes (usually to fill it in and end it).

#include "app/qt/template_dialog.h"

#include <QApplication>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>

// Failures show Qt strings as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace tarq {

// The control `number` of the template dialog `dialog`, as `Widget`.
template <typename Widget> Widget& ControlOf(QWidget& dialog, int number) {
    auto* templateDialog = qobject_cast<TemplateDialog*>(&dialog);
    Widget* control = templateDialog ? templateDialog->ControlAs<Widget>(number) : nullptr;
    if (!control)
        throw std::runtime_error("no such control: " + std::to_string(number));
    return *control;
}

class DialogsTest : public ::testing::Test {
protected:
    using Step = std::function<void(QWidget&)>;

    static void SetUpTestSuite() {
        if (QApplication::instance())
            return;
        static int argc = 1;
        static char name[] = "tarq_app_qt_dialog_tests";
        static char* argv[] = {name, nullptr};
        application_ = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        delete application_;
        application_ = nullptr;
    }

    void SetUp() override {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] { RunNextStep(); });
    }
    void TearDown() override {
        poll_.stop();
        EXPECT_TRUE(steps_.empty()) << steps_.size() << " dialog steps were never run";
    }

    // Runs `steps` in order on the modal dialogs the code under test opens next.
    void Script(std::vector<Step> steps) {
        steps_.assign(steps.begin(), steps.end());
        poll_.start();
    }

private:
    void RunNextStep() {
        // A step that waits runs the event loop, and with it this poll: one step at a time.
        if (running_)
            return;
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        if (steps_.empty()) {
            // A dialog the script did not expect: end it so the test fails instead of hanging.
            ADD_FAILURE() << "unexpected dialog " << dialog->windowTitle().toStdString();
            dialog->close();
            return;
        }
        const Step step = std::move(steps_.front());
        steps_.pop_front();
        running_ = true;
        step(*dialog);
        running_ = false;
    }

    std::deque<Step> steps_;
    QTimer poll_;
    bool running_ = false;
    static inline QApplication* application_ = nullptr;
};

} // namespace tarq
