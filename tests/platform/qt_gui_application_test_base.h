#pragma once

// A test suite base for the tests that draw or load fonts through Qt: the QGuiApplication is
// made before the suite's first test when none runs yet, and destroyed before the exit-time
// destructors, which Qt's font caches do not survive.

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace tarq {

class QtGuiApplicationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (QGuiApplication::instance())
            return;
        static int argc = 1;
        static char name[] = "tarq_platform_tests";
        static char* argv[] = {name, nullptr};
        application_ = new QGuiApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        delete application_;
        application_ = nullptr;
    }

private:
    static inline QGuiApplication* application_ = nullptr;
};

} // namespace tarq
