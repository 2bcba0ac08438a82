/*
 * Packs the sample once per test suite into a scratch folder whose path the suite's tests share,
 * and deletes that folder after the last test.
 */
#include "tests/cli/run_tarq.h"
#include "tests/cli/sample_catalog.h"
#include "tests/cli/scratch_files.h"

namespace tarq::cli::testing {

void SampleCatalogTest::SetUpTestSuite() {
    root_ = MakeScratchDirectory("tarq_sample_suite");
    catalog_ = (root_ / "HTARQ.x87").string();
    const TarqResult pack = RunTarq({"pack", SampleSourceDirectory().string(), "-o", catalog_});
    ASSERT_EQ(pack.exitStatus, 0) << pack.err;
}

void SampleCatalogTest::TearDownTestSuite() {
    std::filesystem::remove_all(root_);
}

} // namespace tarq::cli::testing
