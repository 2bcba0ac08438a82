/*
 * Points the font check and the page writer at several data folders in turn and checks that both
 * give the same reason, and that no image file appears when the fonts are not ready. SetUp builds
 * the faulty folders under a fresh temporary root. The choice of folder goes through the
 * environment of the process, so TearDown puts the former value back and removes the root.
 */
#include "platform/data_directory.h"
#include "platform/qt/qt_bundled_fonts.h"
#include "platform/qt/qt_page_file_writer.h"
#include "tests/platform/qt_gui_application_test_base.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace tarq {
namespace {

namespace fs = std::filesystem;

// Data folders the page writer is pointed at through TARQ_DATA_DIR: the build tree's, one
// without fonts, one whose font file is no font.
class BundledFontsTest : public QtGuiApplicationTest {
protected:
    void SetUp() override {
        // Copied at once, because the pointer from getenv may not outlive a later setenv.
        if (const char* configured = std::getenv("TARQ_DATA_DIR"))
            previous_ = configured;
        // mkdtemp writes the final name over the X characters, so it needs a string it can change.
        std::string pattern = (fs::temp_directory_path() / "tarq_bundled_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "empty" / "fonts");
        fs::create_directories(root_ / "broken" / "fonts");
        std::ofstream(root_ / "broken" / "fonts" / "VarnholtDingbats-Regular.ttf") << "no font";
    }
    void TearDown() override {
        if (previous_)
            setenv("TARQ_DATA_DIR", previous_->c_str(), 1);
        else
            unsetenv("TARQ_DATA_DIR");
        fs::remove_all(root_);
    }

    std::optional<std::string> previous_;
    fs::path root_;
};

TEST_F(BundledFontsTest, ThePageWriterDrawsNothingWithoutEveryBundledFamily) {
    unsetenv("TARQ_DATA_DIR");
    const std::optional<fs::path> buildData = DataDirectory();
    ASSERT_TRUE(buildData.has_value());
    struct Case {
        fs::path data;
        std::string reason; // empty: ready
    };
    // The good folder comes first and last while one writer serves all the cases: neither an
    // earlier success nor an earlier failure may be remembered.
    const Case cases[] = {
        {*buildData, ""},
        {root_ / "empty", "no bundled font files were found in the data folder"},
        {root_ / "broken",
         "the font file " + (root_ / "broken" / "fonts" / "VarnholtDingbats-Regular.ttf").string() +
             " could not be read"},
        {*buildData, ""},
    };
    const std::unique_ptr<PageFileWriter> writer = CreateQtPageFileWriter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.string());
        ASSERT_EQ(setenv("TARQ_DATA_DIR", c.data.c_str(), 1), 0);
        std::string reason;
        EXPECT_EQ(BundledFontsReady(reason), c.reason.empty());
        EXPECT_EQ(reason, c.reason);

        const fs::path image = root_ / "page.png";
        // A page left by the case before would make the check for a missing file fail.
        fs::remove(image);
        std::string error;
        const bool written = writer->Write(
            PageFileFormat::kPng, {40, 20, 96}, image, [](DeviceContext&) {}, error);
        EXPECT_EQ(written, c.reason.empty()) << error;
        EXPECT_EQ(error, c.reason);
        EXPECT_EQ(fs::exists(image), c.reason.empty());
    }
}

} // namespace
} // namespace tarq
