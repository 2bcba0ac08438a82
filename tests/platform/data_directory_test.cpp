/*
 * Checks the order in which FindDataDirectory tries its places, and what
 * ProcessDataDirectoryPlaces reads from the environment and the running process. The search tests
 * build a scratch tree on disk, fill a DataDirectoryPlaces by hand and compare the folder found,
 * so they depend neither on the environment nor on a real install. The last test covers the other
 * half, where the places come from the process itself.
 */
#include "platform/data_directory.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace tarq {
namespace {

namespace fs = std::filesystem;

// A scratch tree holding every place the data folder may be found in:
//   configured/                   a folder TARQ_DATA_DIR may name
//   prefix/bin/tarq               an executable of a relocated install,
//   prefix/share/halvern-tarq/    its data folder
//   loose/tarq, loose/data/       a copied executable beside an unrelated "data" folder
//   installed/                    the install prefix's data folder
//   build/cli/tarq, build/data/   a build tree's executable and data folder
class DataDirectorySearch : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the six X characters in place, so it needs a
        // writable buffer, and pattern holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "tarq_data_dir_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // Folders only: the executables named in the cases are never created, so the search has to
        // work from their paths alone.
        for (const char* folder : {"configured", "prefix/bin", "prefix/share/halvern-tarq",
                                   "loose/data", "installed", "build/cli", "build/data"})
            fs::create_directories(root_ / folder);
    }
    void TearDown() override { fs::remove_all(root_); }

    // A null name gives an empty path, which stands for a place that is not given; root_ /
    // relative would otherwise be built from a null pointer.
    fs::path Path(const char* relative) const { return relative ? root_ / relative : fs::path(); }

    fs::path root_;
};

TEST_F(DataDirectorySearch, TakesTheFirstPlaceInOrderAndNeverANearbyDataFolder) {
    struct Case {
        const char* name;
        const char* configured;
        const char* executable;
        const char* installed;
        const char* buildTree;
        const char* expected; // nullptr: none found
    };
    // "missing" and "not installed" are folders that SetUp does not create, so they test a place
    // that is named but absent, while nullptr tests one that is not named at all. For
    // "prefix/bin/tarq" the expected folder lies one level above bin, in share. "build/tarq" has
    // "data" right beside it and still finds nothing, because no build tree is given.
    const Case cases[] = {
        {"configured before everything", "configured", "prefix/bin/tarq", "installed", "build",
         "configured"},
        {"a configured folder that does not exist ends the search", "missing", "prefix/bin/tarq",
         "installed", "build", nullptr},
        {"relocated install before the install prefix", nullptr, "prefix/bin/tarq", "installed",
         "build", "prefix/share/halvern-tarq"},
        {"install prefix when not relocated", nullptr, "loose/tarq", "installed", "build",
         "installed"},
        {"build tree for its own executables", nullptr, "build/cli/tarq", "not installed", "build",
         "build/data"},
        {"install prefix before the build tree", nullptr, "build/cli/tarq", "installed", "build",
         "installed"},
        {"a copy outside the build tree does not use it", nullptr, "loose/tarq", "not installed",
         "build", nullptr},
        {"an unrelated data folder beside the executable", nullptr, "loose/tarq", "not installed",
         nullptr, nullptr},
        {"an executable in the data folder's parent", nullptr, "build/tarq", "not installed",
         nullptr, nullptr},
        {"unknown executable", nullptr, nullptr, "not installed", "build", nullptr},
    };
    for (const Case& c : cases) {
        DataDirectoryPlaces places;
        places.configured = c.configured ? Path(c.configured).string() : std::string();
        places.executable = Path(c.executable);
        places.installed = Path(c.installed);
        places.buildTree = Path(c.buildTree);
        const std::optional<fs::path> found = FindDataDirectory(places);
        if (c.expected == nullptr) {
            // found->string() runs only when the check fails, and then found holds a value.
            EXPECT_FALSE(found.has_value()) << c.name << ": " << found->string();
            continue;
        }
        ASSERT_TRUE(found.has_value()) << c.name;
        EXPECT_EQ(*found, Path(c.expected)) << c.name;
    }
}

TEST_F(DataDirectorySearch, ResolvesTheBuildTreeBeforeComparing) {
    // The build tree compiled in may be named through a link; the running executable's path is
    // always resolved.
    fs::create_directory_symlink(root_ / "build", root_ / "linked build");
    DataDirectoryPlaces places;
    places.executable = root_ / "build" / "cli" / "tarq";
    places.buildTree = root_ / "linked build";
    const std::optional<fs::path> found = FindDataDirectory(places);
    ASSERT_TRUE(found.has_value());
    // Compares the folders on disk, not their spelling, so the result may be named through the
    // link or by its resolved path.
    EXPECT_TRUE(fs::equivalent(*found, root_ / "build" / "data"));
}

TEST(ProcessDataDirectoryPlaces, ReadsTheSettingAndTheRunningExecutable) {
    ASSERT_EQ(setenv("TARQ_DATA_DIR", "/some/folder", 1), 0);
    const DataDirectoryPlaces configured = ProcessDataDirectoryPlaces();
    // A variable that is set but empty must read the same as no configured folder.
    ASSERT_EQ(setenv("TARQ_DATA_DIR", "", 1), 0);
    const DataDirectoryPlaces setEmpty = ProcessDataDirectoryPlaces();
    // Both readings are already stored, so the variable is gone before the checks and cannot reach
    // later tests, even if one of them fails.
    unsetenv("TARQ_DATA_DIR");

    EXPECT_EQ(configured.configured, "/some/folder");
    EXPECT_EQ(setEmpty.configured, "");
    // The executable is this test binary itself, so renaming the test target means changing this
    // name too.
    EXPECT_EQ(configured.executable.filename(), "tarq_platform_tests");
    EXPECT_TRUE(configured.installed.string().ends_with("share/halvern-tarq"));
    EXPECT_FALSE(configured.buildTree.empty());
}

} // namespace
} // namespace tarq
