#pragma once

// The sample catalogue fixture with a Qt application for drawing pages: on the offscreen
// platform unless the environment names one.

#include "tests/cli/sample_catalog.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace tarq::cli::testing {

class SampleCatalogDrawingTest : public SampleCatalogTest {
protected:
    static void SetUpTestSuite() {
        SampleCatalogTest::SetUpTestSuite();
        if (!std::getenv("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    static void TearDownTestSuite() {
        application_.reset();
        SampleCatalogTest::TearDownTestSuite();
    }

private:
    static inline int argc_ = 1;
    static inline char name_[] = "tarq_cli_tests";
    static inline char* argv_[] = {name_, nullptr};
    static inline std::unique_ptr<QGuiApplication> application_;
};

} // namespace tarq::cli::testing
