#include "catalogue/catalog_builder.h"
#include "cli/show_format.h"
#include "page/laid_run.h"
#include "tests/cli/run_tarq.h"
#include "tests/cli/scratch_files.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace tarq::cli::testing {
namespace {

namespace fs = std::filesystem;

// Two listings of one model: 1999-2003 composes (two footnotes from the listing and one from
// the part, a superseding part listed under the part it replaces, a unit text with a sixteenth
// and an inch sign; the description's "A" is kerned against the blank before it); 1995-98
// refers to a footnote the catalogue does not have.
constexpr const char* kListings = "<listing dates=\"1999-2003\" d=\"All+-Exc. Sport\">\n"
                                  "<a loc=\"FRONT\" u=\"w/ 1[[5/16]][[inches]] Lift\">\n"
                                  "<p mg=\"1234\" fn=\"f0Q3 f7\"/>\n"
                                  "</a>\n"
                                  "<a loc=\"REAR\">\n"
                                  "<p mg=\"5678\" su=\"5679\"/>\n"
                                  "<p mg=\"5679\"/>\n"
                                  "</a>\n"
                                  "</listing>\n"
                                  "<listing dates=\"1995-1998\" d=\"Gas\">\n"
                                  "<a loc=\"FRONT\">\n"
                                  "<p mg=\"1234\" fn=\"f99\"/>\n"
                                  "</a>\n"
                                  "</listing>\n";

constexpr const char* kHeader =
    "<catalog catalog=\"Test\">\n"
    "<parts_list>\n"
    "<line PD=\"shock\" BL=\"LUMIVAL[[(REG)]] PASSENGER CAR SHOCK ABSORBERS\">\n"
    "<part MG=\"1234\" BC=\"01234567890\" cents=\"2999\" pkg=\"pair\" fn=\"fSQ\"/>\n"
    "<part MG=\"5678\" BC=\"01234567891\" cents=\"3999\"/>\n"
    "<part MG=\"5679\" BC=\"01234567892\" cents=\"4199\"/>\n"
    "</line>\n"
    "</parts_list>\n"
    "<footnotes>\n"
    "<fn ref=\"f7\">Use with 2[[1/2]] inch lift.</fn>\n"
    "<fn ref=\"fSQ\">Sold in pairs.</fn>\n"
    "<fn ref=\"f0Q3\">Quantity &amp; fit.</fn>\n"
    "</footnotes>\n";

class ShowTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = MakeScratchDirectory("tarq_show");
        ASSERT_FALSE(root_.empty());
        CatalogSource source;
        source.header = kHeader;
        GroupSource cars{"Passenger Cars", 0, {}};
        cars.makes.push_back({"Fendrick (Also See Marlow)", {{"Alto", {kListings, "", ""}}}});
        source.groups.push_back(cars);
        catalog_ = (root_ / "test.x87").string();
        std::ofstream(catalog_, std::ios::binary) << BuildCatalogFile(source);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    std::string catalog_;
};

TEST_F(ShowTest, PrintsTheComposedListingAsJson) {
    const TarqResult result =
        RunTarq({"show", catalog_, "0", "0", "0", "0", "0", "--format", "json"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const nlohmann::json listing = nlohmann::json::parse(result.out);

    // Three blanks after the dates, as laid out: the kerned "A" adds none.
    EXPECT_EQ(listing["title"],
              nlohmann::json({"Fendrick \u2014 Alto", "1999-03   All \u2014 Exc. Sport"}));
    EXPECT_EQ(listing["product_group"], 0);

    const nlohmann::json& layout = listing["layout"];
    const nlohmann::json& rect = layout["rect"];
    EXPECT_GE(rect[2].get<int>() - rect[0].get<int>(), 300 * 40960)
        << "narrow listings get a 300 pt column";
    EXPECT_LT(layout["front_top"].get<int>(), layout["template_y"].get<int>());
    EXPECT_LT(layout["template_y"].get<int>(), layout["rear_top"].get<int>());
    EXPECT_LT(layout["rear_top"].get<int>(), layout["end_y"].get<int>());

    // The front part row: the part with the listing's footnotes first, then its own, each
    // code as the cell prints it.
    const nlohmann::json* front = nullptr;
    for (const nlohmann::json& row : listing["front"]) {
        if (!row["left"].is_null())
            front = &row;
    }
    ASSERT_NE(front, nullptr) << listing["front"].dump();
    // The unit text's label keeps the dingbat font's characters: bold numerator 5,
    // sixteenths, bold inch sign.
    EXPECT_EQ(listing["front"][0]["label"], "w/ 1SX0 Lift");
    const nlohmann::json& cell = (*front)["left"];
    EXPECT_EQ(cell["part"], "1234");
    EXPECT_EQ(cell["generic"], 0);
    EXPECT_EQ(cell["superseded_by"], nullptr);
    EXPECT_EQ(cell["footnotes"], nlohmann::json({"Q3", "7", "v"}));
    EXPECT_EQ(cell["pair_priced"], true);
    EXPECT_EQ(cell["picked"], false);
    EXPECT_EQ(cell["drawn"], true);
    EXPECT_EQ((*front)["right"], cell) << "a part for both sides fills both cells";

    // The rear: the superseded part, and the superseding part in a row of its own directly
    // below it, without a label.
    const nlohmann::json& rear = listing["rear"];
    std::size_t superseded = rear.size();
    for (std::size_t i = 0; i < rear.size(); ++i) {
        if (!rear[i]["left"].is_null() && rear[i]["left"]["part"] == "5678")
            superseded = i;
    }
    ASSERT_LT(superseded + 1, rear.size()) << rear.dump();
    EXPECT_EQ(rear[superseded]["left"]["superseded_by"], "5679");
    EXPECT_EQ(rear[superseded + 1]["left"]["part"], "5679");
    EXPECT_EQ(rear[superseded + 1]["label"], nullptr);
    EXPECT_EQ(rear[superseded + 1]["key"].get<int>(), rear[superseded]["key"].get<int>() + 1);

    // Notes in sort-key order, the legend last; a note's code is printed as in the cells.
    const nlohmann::json& notes = listing["notes"];
    ASSERT_EQ(notes.size(), 4u) << notes.dump();
    EXPECT_EQ(
        notes[0],
        nlohmann::json({{"sort_key", 7}, {"code", "7"}, {"text", "Use with 2[[1/2]] inch lift."}}));
    EXPECT_EQ(notes[1]["sort_key"], 10050);
    EXPECT_EQ(notes[1]["code"], "v");
    EXPECT_EQ(notes[1]["text"], "Sold in pairs.");
    EXPECT_EQ(notes[2],
              nlohmann::json({{"sort_key", 10053}, {"code", "Q3"}, {"text", "Quantity & fit."}}));
    EXPECT_EQ(notes[3]["sort_key"], 99999);
    EXPECT_EQ(notes[3]["code"], "");
    EXPECT_EQ(notes[3]["text"], "PART NUMBER IN LIGHT FACE TYPE IS SUPERSEDING OR REPLACING THIS "
                                "PART NUMBER");
}

TEST_F(ShowTest, PrintsReadableTextToAFile) {
    const std::string output = (root_ / "listing.txt").string();
    const TarqResult result = RunTarq({"show", catalog_, "0", "0", "0", "0", "0", "-o", output});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, "");
    std::ifstream in(output);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text.rfind("Fendrick \u2014 Alto\n1999-03   All \u2014 Exc. Sport\n", 0), 0u) << text;
    EXPECT_NE(text.find("| w/ 1 5/16\" Lift |"), std::string::npos) << text;
    EXPECT_NE(text.find("1234 (Q3,7,v) pair"), std::string::npos) << text;
    // A note reads as it prints, its inline codes shown; JSON keeps the catalogue text.
    EXPECT_NE(text.find("  7 Use with 2\u00BD inch lift.\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  Q3 Quantity & fit.\n"), std::string::npos) << text;
}

// Laid-out runs in the dingbat font read as what they print; other fonts keep their
// characters, so an Arial "K" or "9" stays itself.
TEST(ReadableRunLinesTest, ReadsDingbatRunsAsWhatTheyShow) {
    struct Piece {
        std::string text;
        bool dingbat = false;
        std::int32_t gapBefore = 0; // page units between the previous run's end and this one
    };
    struct Case {
        std::vector<Piece> pieces;
        std::string readable;
    };
    const std::vector<Case> cases = {
        {{{"w/ 2\xBD"}, {"0", true}, {"Lift", false, 100}}, "w/ 2\u00BD\" Lift"},
        {{{"15"}, {"9", true}, {"wheels", false, 100}}, "15\" wheels"},
        {{{"1"}, {"2", true}, {"9", true}}, "1\u215C\""},
        {{{"1234", true}}, "\u215B\u215C\u215D\u215E"},
        {{{"5678", true}}, "\u215B\u215C\u215D\u215E"},
        // Sixteenths and thirty-seconds: a blank keeps the whole number off the numerator.
        {{{"1"}, {"FK", true}, {"9", true}}, "1 5/16\""},
        {{{"1"}, {"SX", true}, {"0", true}}, "1 5/16\""},
        {{{"BDK", true}, {"9", true}}, "13/16\""},
        {{{"B", true}, {"DK", true}}, "13/16"},
        {{{"BL", true}}, "1/32"},
        {{{"PWY", true}}, "29/32"},
        {{{"Order"}, {"BDK", true, 100}}, "Order 13/16"},
        {{{"ends at 9"}, {"JK", true, 100}}, "ends at 9 9/16"},
        // Footnote symbols read as their codes; the bold figures between are Arial.
        {{{"x", true}}, "x"},
        {{{"t", true}, {"t", true, 100}}, "t t"},
        {{{"v", true}, {"99", false, 100}, {"v", true, 10}}, "v 99 v"},
        {{{"KELVRA K11016 9"}}, "KELVRA K11016 9"},
        // A kerned run starts left of the previous end: no blank.
        {{{"97   "}, {"All", false, -40}}, "97   All"},
    };
    for (const Case& c : cases) {
        std::vector<LaidRun> runs;
        std::int32_t x = 0;
        for (const Piece& piece : c.pieces) {
            x += piece.gapBefore;
            runs.push_back({piece.text, piece.dingbat ? 5 : 4, x, 0,
                            x + static_cast<std::int32_t>(piece.text.size()) * 1000,
                            piece.dingbat});
            x = runs.back().endX;
        }
        SCOPED_TRACE(c.readable);
        EXPECT_EQ(ReadableRunLines(runs), std::vector<std::string>{c.readable});
    }

    // Each baseline is a line of its own; a sixteenth opening a line has no whole number.
    const std::vector<LaidRun> twoLines = {{"Order 1", 4, 0, 0, 7000, false},
                                           {"FK", 5, 0, 100, 2000, true}};
    EXPECT_EQ(ReadableRunLines(twoLines), (std::vector<std::string>{"Order 1", "5/16"}));
}

TEST_F(ShowTest, DrawsTheListingIntoPageFiles) {
    const std::vector<std::pair<std::string, std::string>> formats = {
        {"pdf", "%PDF"}, {"png", "\x89PNG"}, {"svg", "<?xml"}};
    for (const auto& [format, signature] : formats) {
        SCOPED_TRACE(format);
        const std::string output = (root_ / ("listing." + format)).string();
        const TarqResult result =
            RunTarq({"show", catalog_, "0", "0", "0", "0", "0", "--format", format, "-o", output});
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        std::ifstream in(output, std::ios::binary);
        std::string head(signature.size(), '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        EXPECT_EQ(head, signature);
    }
    // A page file needs somewhere to go.
    EXPECT_EQ(RunTarq({"show", catalog_, "0", "0", "0", "0", "0", "--format", "png"}).exitStatus,
              2);
}

TEST_F(ShowTest, ReportsWhatStoppedTheListingAndRejectsBadSelections) {
    struct Case {
        std::vector<std::string> arguments;
        int exitStatus;
        std::string err; // exact, or a prefix when `prefix`
        bool prefix;
    };
    const std::vector<Case> cases = {
        {{"0", "0", "0", "1", "0"}, 1, "Unable to resolve footnote reference: \"f99\"\n", false},
        {{"0", "0", "0", "5", "0"}, 1, "Years 5 is not in the list of 2.\n", false},
        {{"0", "3", "0", "0", "0"}, 1, "Make 3 is not in the list of 1.\n", false},
        {{"0", "0", "0", "0", "0", "--format", "xml"}, 2, "", true},
        {{"0", "0", "0", "0"}, 2, "", true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"show", catalog_};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const TarqResult result = RunTarq(arguments);
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        EXPECT_EQ(result.exitStatus, c.exitStatus) << result.err;
        if (c.prefix)
            EXPECT_EQ(result.err.rfind(c.err, 0), 0u) << result.err;
        else
            EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.out, "");
    }

    const std::string none = (root_ / "none.x87").string();
    const TarqResult missing = RunTarq({"show", none, "0", "0", "0", "0", "0"});
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_EQ(missing.err, "tarq show: cannot open " + none + ": No such file or directory\n");
}

} // namespace
} // namespace tarq::cli::testing
