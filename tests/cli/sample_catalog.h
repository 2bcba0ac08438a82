#pragma once

// A fixture base for test suites that run tarq on the bundled sample: SetUpTestSuite packs
// data/sample into "HTARQ.x87" of a fresh temporary folder, shared by the suite's tests;
// TearDownTestSuite removes the folder.

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace tarq::cli::testing {

class SampleCatalogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static inline std::filesystem::path root_;
    static inline std::string catalog_;
};

} // namespace tarq::cli::testing
