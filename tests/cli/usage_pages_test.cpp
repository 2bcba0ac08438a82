// tarq usage drawing the numerical listing page: the files each page format writes, whole or
// broken into printed pages with --page-height, the printed pages the JSON describes, and the
// options it refuses.

#include "tests/cli/scratch_files.h"
#include "tests/cli/usage_catalog.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace tarq::cli::testing {
namespace {

namespace fs = std::filesystem;

// Pixels per point of a PNG page (288 dpi), and the margin round the box on every side.
constexpr double kPngPixelsPerPoint = 4;
constexpr double kMarginPoints = 4;

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The size a PNG file's header gives.
PixelSize PngSize(const fs::path& path) {
    const std::string png = ReadFile(path);
    if (png.size() < 24 || !png.starts_with("\x89PNG"))
        return {};
    const auto word = [&png](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(png[at + i]);
        return static_cast<int>(value);
    };
    return {word(16), word(20)};
}

// The height of the framed box a PNG page holds, in points.
double BoxHeightPoints(const PixelSize& png) {
    return png.height / kPngPixelsPerPoint - 2 * kMarginPoints;
}

// The heights of a PDF's pages, in points, in the order they are written.
std::vector<double> PdfPageHeights(const std::string& pdf) {
    static const std::regex mediaBox(R"(/MediaBox \[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])");
    std::vector<double> heights;
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), mediaBox);
         it != std::sregex_iterator(); ++it)
        heights.push_back(std::stod((*it)[2]));
    return heights;
}

// The page objects of a PDF ("/Type /Page", not the "/Type /Pages" tree).
std::size_t PdfPageObjects(const std::string& pdf) {
    static const std::regex page(R"(/Type\s*/Page(?![a-zA-Z]))");
    return static_cast<std::size_t>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

std::vector<std::string> FileNames(const fs::path& directory) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class UsagePagesTest : public UsageTest {
protected:
    // Draws part 1234 in `format` into `output`, in a folder of its own; returns that folder.
    fs::path Draw(const std::string& format, const std::string& output,
                  std::vector<std::string> extra = {}) {
        const fs::path folder = root_ / ("out" + std::to_string(++runs_));
        fs::create_directories(folder);
        std::vector<std::string> arguments = {"1234", "--format", format, "-o",
                                              (folder / output).string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const TarqResult result = Usage(arguments);
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, "");
        return folder;
    }

    // The height of part 1234's whole box, in points, to within an eighth of a point.
    double WholeBoxHeight() {
        return BoxHeightPoints(PngSize(Draw("png", "whole.png") / "whole.png"));
    }

    int runs_ = 0;
};

// Each format with and without --page-height: the files written, and the size of every page.
// A 1 pt sheet gives a page per entry: the header, the heading and the Coupe with its repeated
// vehicle on the first, Citroën under "Continued" on the second.
TEST_F(UsagePagesTest, WritesTheWholeBoxOrOnePagePerPrintedPage) {
    const double whole = WholeBoxHeight();
    struct Case {
        std::string format;
        std::string output;
        std::vector<std::string> extra;
        std::vector<std::string> files;
        std::size_t pdfPages; // for pdf
    };
    const std::vector<Case> cases = {
        {"png", "usage.png", {}, {"usage.png"}, 0},
        {"png", "usage.png", {"--page-height", "1"}, {"usage-1.png", "usage-2.png"}, 0},
        {"png", "usage.v2.png", {"--page-height", "1"}, {"usage.v2-1.png", "usage.v2-2.png"}, 0},
        {"svg", "usage.svg", {}, {"usage.svg"}, 0},
        {"svg", "usage", {"--page-height", "1"}, {"usage-1", "usage-2"}, 0},
        {"pdf", "usage.pdf", {}, {"usage.pdf"}, 1},
        {"pdf", "usage.pdf", {"--page-height", "1"}, {"usage.pdf"}, 2},
        // A box that fits the sheet is one page, whatever the format.
        {"png", "usage.png", {"--page-height", "1000"}, {"usage-1.png"}, 0},
        {"pdf", "usage.pdf", {"--page-height", "1000"}, {"usage.pdf"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format + " " + ::testing::PrintToString(c.extra));
        const fs::path folder = Draw(c.format, c.output, c.extra);
        ASSERT_EQ(FileNames(folder), c.files);
        std::vector<double> boxes; // the height of each page's box, in points
        for (const std::string& name : c.files) {
            const std::string bytes = ReadFile(folder / name);
            if (c.format == "svg") {
                EXPECT_TRUE(bytes.starts_with("<?xml")) << name;
            } else if (c.format == "png") {
                const PixelSize size = PngSize(folder / name);
                // 306 pt of text width with 3 pt to the frame and 4 pt margins.
                EXPECT_NEAR(size.width / kPngPixelsPerPoint, 306 + 2 * 3 + 2 * 4, 2) << name;
                boxes.push_back(BoxHeightPoints(size));
            } else {
                EXPECT_EQ(PdfPageObjects(bytes), c.pdfPages);
                for (const double page : PdfPageHeights(bytes))
                    boxes.push_back(page - 2 * kMarginPoints);
                EXPECT_EQ(boxes.size(), c.pdfPages);
            }
        }
        if (boxes.size() == 2) {
            // Each page is sized to its own box: the first holds three lines more than the
            // second, the two together the whole box's lines and one more header line.
            EXPECT_NEAR(boxes[0], 78.75, 1);
            EXPECT_NEAR(boxes[1], 31.25, 1);
        } else if (boxes.size() == 1) {
            EXPECT_NEAR(boxes[0], whole, 1);
        }
    }
}

// The JSON's pages count headings and entries as its rows array does (a repeated vehicle is
// one of them and stays with the entry it repeats), and follow printing: a box shorter than
// the sheet is one page even where the last entry's descent would reach the sheet's bottom.
TEST_F(UsagePagesTest, JsonPagesCountTheRowsArrayAsPrintingBreaksThePage) {
    const TarqResult plain = Usage({"1234", "--format", "json"});
    ASSERT_EQ(plain.exitStatus, 0) << plain.err;
    const double whole = WholeBoxHeight();
    const nlohmann::json split =
        nlohmann::json::array({{{"first_row", 0}, {"rows", 3}, {"continued", false}},
                               {{"first_row", 3}, {"rows", 1}, {"continued", true}}});
    const nlohmann::json single =
        nlohmann::json::array({{{"first_row", 0}, {"rows", 4}, {"continued", false}}});
    const std::vector<std::pair<double, nlohmann::json>> cases = {
        {0.5, split},
        {whole - 1, split},
        // Shorter than the sheet, though the last baseline passes the bottom allowance.
        {whole + 2.5, single},
        {52428, single},
    };
    for (const auto& [height, pages] : cases) {
        SCOPED_TRACE(height);
        const TarqResult result =
            Usage({"1234", "--format", "json", "--page-height", std::to_string(height)});
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.err, "");
        nlohmann::json usage = nlohmann::json::parse(result.out);
        EXPECT_EQ(usage["pages"], pages);
        // The pages come last; everything before them is the output without --page-height.
        EXPECT_GT(result.out.find("\"pages\""), result.out.find("\"rows\""));
        usage.erase("pages");
        EXPECT_EQ(usage, nlohmann::json::parse(plain.out));
    }
}

TEST_F(UsagePagesTest, RefusesPageOptionsThatMakeNoSenseAndKeepsTheUsageErrors) {
    const std::string output = (root_ / "refused.png").string();
    struct Case {
        std::vector<std::string> arguments;
        int exitStatus;
        std::string err; // a prefix
        std::string out;
    };
    const std::vector<Case> cases = {
        {{"1234", "--page-height", "100"}, 2, "--page-height: needs --format json", ""},
        {{"1234", "--format", "text", "--page-height", "100"},
         2,
         "--page-height: needs --format json",
         ""},
        {{"1234", "--format", "json", "--page-height", "0"}, 2, "--page-height: a height", ""},
        {{"1234", "--format", "png", "-o", output, "--page-height=-5"},
         2,
         "--page-height: a height",
         ""},
        {{"1234", "--format", "pdf", "-o", output, "--page-height", "52429"},
         2,
         "--page-height: a height",
         ""},
        {{"1234", "--format", "svg", "-o", output, "--page-height", "tall"},
         2,
         "--page-height: a height",
         ""},
        {{"1234", "--format", "png"}, 2, "--format requires --output", ""},
        {{"555", "--format", "png", "-o", output, "--page-height", "100"},
         1,
         "Part 555 does not appear in any listings.\n",
         ""},
        {{"9999", "--format", "pdf", "-o", output}, 1, "tarq usage: no part numbered 9999", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const TarqResult result = Usage(c.arguments);
        EXPECT_EQ(result.exitStatus, c.exitStatus);
        EXPECT_TRUE(result.err.starts_with(c.err)) << result.err;
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(FileNames(root_), std::vector<std::string>{"test.x87"});
    }
}

// A search that stops draws what it found and still fails.
TEST_F(UsagePagesTest, AFailedSearchDrawsTheRowsFoundAndFails) {
    CatalogSource source = UsageSource();
    source.groups[1].makes[0].models[0].listings[0] =
        UsageListing("2004", "<a loc=\"FRONT\">\n<p mg=\"1234\"/>\n") + "<p mg=\"1234\"/>";
    WriteCatalog(BuildCatalogFile(source));
    const fs::path output = root_ / "failed.png";
    const TarqResult result =
        Usage({"1234", "--format", "png", "-o", output.string(), "--page-height", "1"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "HTARQlookup::NumListingLoc missing newline.\n");
    // The passenger cars' two entries, then the light trucks' heading with the pickup.
    EXPECT_EQ(FileNames(root_), (std::vector<std::string>{"failed-1.png", "failed-2.png",
                                                          "failed-3.png", "test.x87"}));
}

} // namespace
} // namespace tarq::cli::testing
