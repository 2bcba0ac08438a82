/*
 * Gives each test a scratch folder with a catalogue file built from the derived class's Source,
 * and runs commands on that file.
 */
#include "tests/cli/catalog_file_support.h"

#include "tests/cli/scratch_files.h"

#include <fstream>

namespace tarq::cli::testing {

void CatalogFileTest::SetUp() {
    root_ = MakeScratchDirectory("tarq_cli");
    ASSERT_FALSE(root_.empty());
    catalog_ = (root_ / "test.x87").string();
    WriteCatalog(BuildCatalogFile(Source()));
}

void CatalogFileTest::TearDown() {
    std::filesystem::remove_all(root_);
}

void CatalogFileTest::WriteCatalog(const std::string& bytes) const {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before a command opens the file.
    std::ofstream(catalog_, std::ios::binary | std::ios::trunc) << bytes;
}

TarqResult CatalogFileTest::RunOnCatalog(const std::string& command,
                                         std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {command, catalog_});
    return RunTarq(arguments);
}

} // namespace tarq::cli::testing
