/*
 * Runs copies of the tarq executable from scratch folders and checks which data folder each one
 * finds, judged by exit status, error text and output. The fixture writes a small catalogue and
 * notes where the build tree keeps its fonts; each test then places a program with CopyTarq, adds
 * fonts with CopyFonts where the case needs them, and starts the copy. The build tree's own tarq,
 * run on the same catalogue, supplies the expected output. TARQ_DATA_DIR has to be unset while a
 * copy runs, except where a test sets it on purpose.
 */
#include "catalogue/catalog_builder.h"
#include "platform/data_directory.h"
#include "tests/cli/run_tarq.h"
#include "tests/cli/scratch_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tarq::cli::testing {
namespace {

namespace fs = std::filesystem;

// One listing whose unit text needs the dingbat face: a half and an inch sign.
constexpr const char* kHeader =
    "<catalog catalog=\"Test\">\n"
    "<parts_list>\n"
    "<line PD=\"shock\" BL=\"LUMIVAL[[(REG)]] PASSENGER CAR SHOCK ABSORBERS\">\n"
    "<part MG=\"1234\" BC=\"01234567890\" cents=\"2999\"/>\n"
    "</line>\n"
    "</parts_list>\n"
    "<footnotes>\n"
    "</footnotes>\n";
constexpr const char* kListing = "<listing dates=\"1999-2003\" d=\"All\">\n"
                                 "<a loc=\"FRONT\" u=\"w/ 2[[1/2]][[inches]] Lift\">\n"
                                 "<p mg=\"1234\"/>\n"
                                 "</a>\n"
                                 "</listing>\n";

// Copies of tarq placed where no data folder of theirs can be found, or where only an
// unrelated one can, or in a relocated install; the build tree's own tarq for comparison.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The copies must look for their data folder themselves.
        unsetenv("TARQ_DATA_DIR");
        // Looked up after the variable is gone, so a value in the caller's environment cannot
        // steer which fonts are copied.
        const std::optional<fs::path> buildData = DataDirectory();
        ASSERT_TRUE(buildData.has_value());
        buildFonts_ = *buildData / "fonts";
        root_ = MakeScratchDirectory("tarq_data_folder");
        ASSERT_FALSE(root_.empty());
        CatalogSource source;
        source.header = kHeader;
        GroupSource cars{"Passenger Cars", 0, {}};
        // One make with one model, and one non-empty listing text in it, so the zeros that Show
        // passes lead to this listing.
        cars.makes.push_back({"Fendrick", {{"Alto", {kListing, "", ""}}}});
        source.groups.push_back(cars);
        catalog_ = (root_ / "test.x87").string();
        // The stream is a temporary: it is closed at the end of this statement, so the file is
        // complete before a program reads it.
        std::ofstream(catalog_, std::ios::binary) << BuildCatalogFile(source);
    }
    void TearDown() override { fs::remove_all(root_); }

    // A copy of the built tarq at `relative`.
    std::string CopyTarq(const fs::path& relative) const {
        // copy_file throws if the target exists, so a test that calls this more than once needs a
        // different path each time.
        const fs::path copy = root_ / relative;
        fs::create_directories(copy.parent_path());
        fs::copy_file(TARQ_EXECUTABLE, copy);
        return copy.string();
    }
    // The bundled fonts copied into `relative`.
    void CopyFonts(const fs::path& relative) const {
        fs::create_directories(root_ / relative);
        fs::copy(buildFonts_, root_ / relative, fs::copy_options::recursive);
    }
    // The format comes last, so a caller can read it with back() or append further options such as
    // -o.
    std::vector<std::string> Show(const std::string& format) const {
        return {"show", catalog_, "0", "0", "0", "0", "0", "--format", format};
    }

    fs::path buildFonts_;
    fs::path root_;
    std::string catalog_;
};

TEST_F(DataFolderTest, ACopyWithoutItsDataFolderRefusesToLayOutText) {
    struct Setting {
        const char* name;
        const char* program;
        const char* unrelatedFonts; // a folder the copy must not use, or nullptr
    };
    // The three settings share one scratch root. Their separate top folders keep the copies from
    // colliding and the fonts of one setting from lying beside another's program.
    const Setting settings[] = {
        {"no data folder", "alone/tarq", nullptr},
        {"beside an unrelated data folder", "loose/tarq", "loose/data/fonts"},
        {"below a folder with an unrelated data folder", "tree/cli/tarq", "tree/data/fonts"},
    };
    for (const Setting& setting : settings) {
        SCOPED_TRACE(setting.name);
        const std::string program = CopyTarq(setting.program);
        if (setting.unrelatedFonts)
            CopyFonts(setting.unrelatedFonts);
        for (const std::vector<std::string>& arguments :
             {Show("text"), Show("json"), std::vector<std::string>{"check", catalog_}}) {
            SCOPED_TRACE(arguments[0] + " " + arguments.back());
            const TarqResult result = RunProgram(program, arguments);
            EXPECT_EQ(result.exitStatus, 1);
            // Nothing laid out is printed: show prints nothing, check only what it loaded.
            if (arguments[0] == "show") {
                EXPECT_EQ(result.out, "");
            }
            // The whole message is compared, so a change to its wording has to be made here too.
            // It begins with the command's name, "tarq show" or "tarq check".
            EXPECT_EQ(result.err, "tarq " + arguments[0] +
                                      ": Font VarnholtDingbats not available. No data folder was "
                                      "found: set TARQ_DATA_DIR, or install share/halvern-tarq "
                                      "beside the program's bin folder.\n");
        }
        // Listing the catalogue lays out nothing and needs no fonts.
        const TarqResult list = RunProgram(program, {"list", catalog_});
        EXPECT_EQ(list.exitStatus, 0) << list.err;
        EXPECT_EQ(list.out, RunTarq({"list", catalog_}).out);
    }
}

TEST_F(DataFolderTest, ARelocatedInstallFindsItsShareFolder) {
    const std::string program = CopyTarq("prefix/bin/tarq");
    // The share folder is a sibling of bin, the layout that the message in the refusal test asks
    // for.
    CopyFonts("prefix/share/halvern-tarq/fonts");
    for (const char* format : {"text", "json"}) {
        SCOPED_TRACE(format);
        const TarqResult relocated = RunProgram(program, Show(format));
        ASSERT_EQ(relocated.exitStatus, 0) << relocated.err;
        EXPECT_EQ(relocated.err, "");
        EXPECT_EQ(relocated.out, RunTarq(Show(format)).out);
    }
    const TarqResult check = RunProgram(program, {"check", catalog_});
    EXPECT_EQ(check.exitStatus, 0) << check.err;

    const std::string image = (root_ / "listing.png").string();
    std::vector<std::string> png = Show("png");
    png.insert(png.end(), {"-o", image});
    const TarqResult drawn = RunProgram(program, png);
    EXPECT_EQ(drawn.exitStatus, 0) << drawn.err;
    EXPECT_TRUE(fs::exists(image));
}

TEST_F(DataFolderTest, AConfiguredDataFolderIsTheOnlyOneLookedIn) {
    const std::string program = CopyTarq("prefix/bin/tarq");
    // The fonts are in the place where the relocated install finds them, so a failure below can
    // come only from the variable taking precedence.
    CopyFonts("prefix/share/halvern-tarq/fonts");
    const std::string missing = (root_ / "no such folder").string();
    ASSERT_EQ(setenv("TARQ_DATA_DIR", missing.c_str(), 1), 0);
    const TarqResult result = RunProgram(program, Show("text"));
    // Cleared before the checks, because the variable belongs to the whole test process and would
    // otherwise reach programs started later.
    unsetenv("TARQ_DATA_DIR");
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.err.find("VarnholtDingbats"), std::string::npos) << result.err;
}

} // namespace
} // namespace tarq::cli::testing
