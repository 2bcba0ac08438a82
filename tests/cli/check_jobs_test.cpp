// `tarq check --jobs N` shares the listings and parts out over N threads, each with a reader
// of its own: whatever N, the output, the messages and the exit status are those of one thread.
#include "catalogue/catalog.h"
#include "catalogue/catalog_readers.h"
#include "cli/listing_fonts.h"
#include "listing/listing_sweep.h"
#include "lookup/usage_sweep.h"
#include "tests/cli/check_catalogue.h"
#include "tests/cli/run_tarq.h"
#include "tests/cli/scratch_files.h"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace tarq::cli {
namespace {

using testing::Catalogue;
using testing::RunTarq;

// The test catalogue's models again and again, in makes of 40, so that the sweeps' runs of
// listings and windows of models end inside the catalogue and the failures are spread over it.
CatalogSource ManyModels(int models) {
    const CatalogSource base = Catalogue();
    std::vector<ModelSource> pattern;
    for (const GroupSource& group : base.groups) {
        for (const MakeSource& make : group.makes)
            pattern.insert(pattern.end(), make.models.begin(), make.models.end());
    }
    CatalogSource source;
    source.header = base.header;
    source.groups = {{"Passenger Cars", 0, {}}};
    for (int k = 0; k < models; ++k) {
        if (k % 40 == 0)
            source.groups[0].makes.push_back({"Make " + std::to_string(k / 40), {}});
        ModelSource model = pattern[static_cast<std::size_t>(k) % pattern.size()];
        model.name += " " + std::to_string(k);
        source.groups[0].makes.back().models.push_back(model);
    }
    return source;
}

class CheckJobsTest : public ::testing::Test {
protected:
    void SetUp() override { directory_ = testing::MakeScratchDirectory("tarq_check_jobs"); }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::string Write(const std::string& name, const CatalogSource& source) {
        const std::filesystem::path path = directory_ / name;
        testing::WriteFile(path, BuildCatalogFile(source));
        return path.string();
    }

    std::filesystem::path directory_;
};

TEST_F(CheckJobsTest, GivesTheOutputOfOneThreadAtAnyNumberOfJobs) {
    struct Case {
        const char* name;
        std::string catalog;
    };
    const std::vector<Case> cases = {
        {"failures", Write("failures.x87", Catalogue())},
        {"many models", Write("many.x87", ManyModels(4500))},
        {"sample source directory", testing::SampleSourceDirectory().string()},
    };
    for (const Case& c : cases) {
        for (const char* format : {"text", "json"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + format);
            const auto alone = RunTarq({"check", c.catalog, "--format", format, "--jobs", "1"});
            ASSERT_NE(alone.out, "");
            for (const char* jobs : {"2", "8"}) {
                SCOPED_TRACE(std::string("--jobs ") + jobs);
                const auto shared =
                    RunTarq({"check", c.catalog, "--format", format, "--jobs", jobs});
                EXPECT_EQ(shared.exitStatus, alone.exitStatus);
                EXPECT_EQ(shared.out, alone.out);
                EXPECT_EQ(shared.err, alone.err);
            }
        }
    }
}

TEST_F(CheckJobsTest, RefusesJobsBelowOne) {
    const std::string catalog = Write("failures.x87", Catalogue());
    for (const char* jobs : {"0", "-2", "many"}) {
        SCOPED_TRACE(jobs);
        const auto result = RunTarq({"check", catalog, "--jobs", jobs});
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_EQ(result.out, "");
    }
}

// Readers of the catalogue in memory without a known size, as the check tests read it.
struct UnsizedReaders {
    UnsizedReaders(Catalog& catalog, const std::string& file, int count)
        : readers(catalog, count, [&file]() -> std::unique_ptr<CharSource> {
              return std::make_unique<testing::UnsizedTextSource>(file);
          }) {}
    CatalogReaders readers;
};

// Every part's rows, result and message the same, in the same order.
void ExpectSameUsage(const std::vector<PartUsage>& shared, const std::vector<PartUsage>& alone) {
    ASSERT_EQ(shared.size(), alone.size());
    for (std::size_t k = 0; k < alone.size(); ++k) {
        SCOPED_TRACE(alone[k].part->MG);
        EXPECT_EQ(shared[k].part, alone[k].part);
        EXPECT_EQ(shared[k].found, alone[k].found);
        EXPECT_EQ(shared[k].diagnostic, alone[k].diagnostic);
        EXPECT_EQ(shared[k].rows, alone[k].rows);
    }
}

// Both sweeps on several readers against one reader, one after the other and side by side as
// `tarq check` runs them, also when a listing text cannot be read (every usage search of its
// product group stops there) and over more models than the usage sweep holds at once: the
// same listings and failures in the same order, and every part's rows, result and message.
TEST(ThreadedSweepsTest, GiveTheResultsOfOneReader) {
    std::string reason;
    ASSERT_TRUE(LoadListingFonts(reason)) << reason;
    struct Case {
        const char* name;
        std::string file;
    };
    const std::vector<Case> cases = {
        {"whole", BuildCatalogFile(Catalogue())},
        {"cut off in the steering listings", testing::TruncatedCatalogue()},
        {"many models", BuildCatalogFile(ManyModels(300))},
        {"more models than a window of the usage sweep", BuildCatalogFile(ManyModels(1100))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::UnsizedTextSource input(c.file);
        std::ostringstream diagnostics;
        Catalog catalog(&input, &diagnostics);
        ASSERT_TRUE(catalog.Load()) << diagnostics.str();
        const ListingTemplates templates;
        const ListingSweepResult listings = SweepListings(catalog, templates);
        const std::vector<PartUsage> usage = SweepUsage(catalog);
        for (const int count : {2, 3, 8}) {
            SCOPED_TRACE(std::to_string(count) + " readers");
            UnsizedReaders shared(catalog, c.file, count);
            const ListingSweepResult sharedListings = SweepListings(shared.readers, templates);
            EXPECT_EQ(sharedListings.listings, listings.listings);
            EXPECT_EQ(sharedListings.failures, listings.failures);
            ExpectSameUsage(SweepUsage(shared.readers), usage);
            const CheckSweepResult sideBySide =
                SweepCheck(shared.readers, templates, UsageSweepRows::kKeep);
            EXPECT_EQ(sideBySide.listings.listings, listings.listings);
            EXPECT_EQ(sideBySide.listings.failures, listings.failures);
            ExpectSameUsage(sideBySide.usage, usage);
        }
        EXPECT_EQ(diagnostics.str(), "") << "each reader writes to its own stream";
    }
}

// The usage sweep's side work is every piece done once, whatever the readers, and the
// searches give what they give without it.
TEST(ThreadedSweepsTest, DoEverySideWorkPieceOnce) {
    const std::string file = BuildCatalogFile(ManyModels(600));
    testing::UnsizedTextSource input(file);
    std::ostringstream diagnostics;
    Catalog catalog(&input, &diagnostics);
    ASSERT_TRUE(catalog.Load()) << diagnostics.str();
    const std::vector<PartUsage> usage = SweepUsage(catalog);
    constexpr std::size_t kPieces = 5000;
    for (const int count : {1, 2, 3, 8}) {
        SCOPED_TRACE(std::to_string(count) + " readers");
        UnsizedReaders shared(catalog, file, count);
        std::atomic<std::size_t> next{0};
        std::vector<std::atomic<int>> done(kPieces);
        const SideWork side = [&](Catalog&) {
            const std::size_t piece = next++;
            if (piece >= kPieces)
                return false;
            ++done[piece];
            return true;
        };
        ExpectSameUsage(SweepUsage(shared.readers, UsageSweepRows::kKeep, side), usage);
        for (std::size_t piece = 0; piece < kPieces; ++piece)
            ASSERT_EQ(done[piece], 1) << "piece " << piece;
    }
}

} // namespace
} // namespace tarq::cli
