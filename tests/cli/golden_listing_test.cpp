// The text form of one listing of each kind the sample holds, compared with the files stored
// under tests/cli/golden/, so that a change of layout or rows shows as a readable diff.
//
// To take a deliberate change into the stored files, run the test with TARQ_UPDATE_GOLDEN=1:
//     TARQ_UPDATE_GOLDEN=1 ctest --preset debug -R GoldenListings
// It then writes what tarq shows over the files instead of comparing; review the diff.
#include "tests/cli/line_diff.h"
#include "tests/cli/run_tarq.h"
#include "tests/cli/scratch_files.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace tarq::cli::testing {
namespace {

namespace fs = std::filesystem;

struct GoldenListing {
    const char* file;                   // under tests/cli/golden/
    std::vector<std::string> selection; // GROUP MAKE MODEL YEARS LISTING, then any flag
};

const GoldenListing kGoldenListings[] = {
    // Dunmore Penrick 2002-07 RWD: front and rear units, a superseding row, a unit heading.
    {"ride_front_rear_superseding.txt", {"0", "3", "8", "0", "0"}},
    // Aldane Verro 2-Door 1996-99: a generic entry, then the kit section (mounting kit, boot
    // kit, a MISC line).
    {"ride_kit_section.txt", {"0", "0", "0", "1", "1"}},
    // Hargrove Cragmoor 2WD 1994-98: extra pairs front and rear with their notices.
    {"ride_extra_pairs.txt", {"1", "1", "0", "0", "0"}},
    // Hargrove Cragmoor 2WD 1992-95 Cab & Chassis: two equal rear blocks folded into one.
    {"ride_sectional_reduction.txt", {"1", "1", "0", "1", "1"}},
    // Bramwell Yarrowby Long Bed: a complete kit and a cylinder.
    {"steering_stabilizer.txt", {"1", "2", "3", "0", "0", "--steering"}},
    // Aldane Verro Wagon: a lift support used in pairs and one of each side.
    {"lift_support.txt", {"0", "0", "1", "0", "0", "--lift"}},
};

fs::path GoldenDirectory() {
    return SourceDirectory() / "tests" / "cli" / "golden";
}

bool Updating() {
    const char* update = std::getenv("TARQ_UPDATE_GOLDEN");
    return update != nullptr && std::string_view(update) == "1";
}

// A scratch directory holding the sample packed into HTARQ.x87.
class GoldenListings : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = MakeScratchDirectory("tarq_golden");
        ASSERT_FALSE(root_.empty());
        catalog_ = (root_ / "HTARQ.x87").string();
        const TarqResult pack = RunTarq({"pack", SampleSourceDirectory().string(), "-o", catalog_});
        ASSERT_EQ(pack.exitStatus, 0) << pack.err;
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    std::string catalog_;
};

TEST_F(GoldenListings, ShowTheStoredText) {
    for (const GoldenListing& golden : kGoldenListings) {
        std::vector<std::string> arguments = {"show", catalog_};
        arguments.insert(arguments.end(), golden.selection.begin(), golden.selection.end());
        arguments.insert(arguments.end(), {"--format", "text"});
        const TarqResult shown = RunTarq(arguments);
        EXPECT_EQ(shown.exitStatus, 0) << golden.file << ": " << shown.err;
        EXPECT_EQ(shown.err, "") << golden.file;

        const fs::path file = GoldenDirectory() / golden.file;
        if (Updating()) {
            WriteFile(file, shown.out);
            continue;
        }
        if (!fs::exists(file)) {
            ADD_FAILURE() << file << " is missing (TARQ_UPDATE_GOLDEN=1 writes it)";
            continue;
        }
        const std::string stored = ReadFile(file);
        if (stored == shown.out)
            continue;
        std::string command = "tarq";
        for (const std::string& argument : arguments)
            command += " " + (argument == catalog_ ? "HTARQ.x87" : argument);
        ADD_FAILURE() << LineDiff("tests/cli/golden/" + std::string(golden.file), stored,
                                  command + " (the sample)", shown.out)
                      << "(TARQ_UPDATE_GOLDEN=1 stores what tarq shows)";
    }
}

} // namespace
} // namespace tarq::cli::testing
