#pragma once

// A fixture base for tests that run tarq on a catalogue file of their own. SetUp makes a fresh
// temporary folder holding "test.x87" built from Source(); TearDown removes the folder.

#include "catalogue/catalog_builder.h"
#include "tests/cli/run_tarq.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tarq::cli::testing {

class CatalogFileTest : public ::testing::Test {
protected:
    // The catalogue the file is built from.
    virtual CatalogSource Source() const = 0;

    void SetUp() override;
    void TearDown() override;

    // Replaces the file's contents with `bytes`.
    void WriteCatalog(const std::string& bytes) const;
    // Runs `tarq COMMAND FILE ARGUMENTS...` on the file.
    TarqResult RunOnCatalog(const std::string& command, std::vector<std::string> arguments) const;

    std::filesystem::path root_;
    std::string catalog_;
};

} // namespace tarq::cli::testing
