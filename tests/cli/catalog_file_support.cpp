#include "tests/cli/catalog_file_support.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace tarq::cli::testing {

void CatalogFileTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarq_cli_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    catalog_ = (root_ / "test.x87").string();
    WriteCatalog(BuildCatalogFile(Source()));
}

void CatalogFileTest::TearDown() {
    std::filesystem::remove_all(root_);
}

void CatalogFileTest::WriteCatalog(const std::string& bytes) const {
    std::ofstream(catalog_, std::ios::binary | std::ios::trunc) << bytes;
}

TarqResult CatalogFileTest::RunOnCatalog(const std::string& command,
                                         std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {command, catalog_});
    return RunTarq(arguments);
}

} // namespace tarq::cli::testing
