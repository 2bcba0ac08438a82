// The catalogue authors' guide stays true to the program: its worked example packs and checks
// clean, the example files it quotes are the files in docs/example, and its product-line table
// is the program's own table. Run the test executable with TARQ_UPDATE_DOCS=1 to rewrite the
// generated pieces of the guide instead of failing on them (one process, so that the rewrites
// of the guide follow each other rather than race).
#include "catalogue/product_line.h"
#include "tests/cli/run_tarq.h"
#include "tests/cli/scratch_files.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarq::cli::testing {
namespace {

namespace fs = std::filesystem;

fs::path SourceRoot() {
    const char* root = std::getenv("TARQ_SOURCE_DIR");
    return root ? fs::path(root) : fs::path(".");
}

fs::path GuidePath() {
    return SourceRoot() / "docs" / "catalogue-sources.md";
}

bool UpdateRequested() {
    const char* update = std::getenv("TARQ_UPDATE_DOCS");
    return update != nullptr && std::string_view(update) == "1";
}

// A piece of the guide between "<!-- NAME:begin -->" and "<!-- NAME:end -->", each marker on
// a line of its own.
struct MarkedPiece {
    std::size_t start = std::string::npos; // just after the begin marker's line
    std::size_t end = std::string::npos;   // the end marker
};

MarkedPiece FindPiece(const std::string& guide, const std::string& name) {
    const std::string begin = "<!-- " + name + ":begin -->\n";
    const std::size_t at = guide.find(begin);
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + begin.size();
    return {start, guide.find("<!-- " + name + ":end -->", start)};
}

// The text between the marked piece's fences, or "" when the piece is missing or unfenced.
std::string FencedPiece(const std::string& guide, const std::string& name) {
    const MarkedPiece piece = FindPiece(guide, name);
    if (piece.start == std::string::npos || piece.end == std::string::npos)
        return "";
    constexpr std::string_view kFence = "```\n";
    const std::string_view text =
        std::string_view(guide).substr(piece.start, piece.end - piece.start);
    if (text.size() < 2 * kFence.size() || !text.starts_with(kFence) || !text.ends_with(kFence))
        return "";
    return std::string(text.substr(kFence.size(), text.size() - 2 * kFence.size()));
}

// Compares the marked piece with `expected`, which comes from `origin`; with TARQ_UPDATE_DOCS=1
// rewrites it instead.
void ExpectPiece(const std::string& name, const std::string& expected, std::string_view origin) {
    std::string guide = ReadFile(GuidePath());
    ASSERT_FALSE(guide.empty()) << "cannot read " << GuidePath();
    const MarkedPiece piece = FindPiece(guide, name);
    ASSERT_NE(piece.start, std::string::npos) << "no <!-- " << name << ":begin --> line";
    ASSERT_NE(piece.end, std::string::npos) << "no <!-- " << name << ":end --> line";
    const std::string actual = guide.substr(piece.start, piece.end - piece.start);
    if (actual == expected)
        return;
    if (UpdateRequested()) {
        guide.replace(piece.start, piece.end - piece.start, expected);
        WriteFile(GuidePath(), guide);
        return;
    }
    ADD_FAILURE() << "docs/catalogue-sources.md, piece " << name << ", differs from " << origin
                  << " (TARQ_UPDATE_DOCS=1 rewrites it); expected:\n"
                  << expected;
}

std::string Fenced(const std::string& text) {
    return "```\n" + text + "```\n";
}

std::string ProductLineTable() {
    std::string table = "| # | `BL` (heading) | `PD` (generic noun) | described as | category |\n"
                        "|---|---|---|---|---|\n";
    int row = 0;
    for (const ProductLine& line : StandardProductLines()) {
        const std::string categoryHeading = categoryNames.at(line.category);
        table += "| " + std::to_string(++row) + " | `" + line.heading + "` | `" + line.genericNoun +
                 "` | " + line.displayName() + " | " + std::to_string(line.category) + " " +
                 (categoryHeading.empty() ? "(no heading)" : categoryHeading) + " |\n";
    }
    return table;
}

TEST(DocsExampleTest, ProductLineTableIsTheProgramsTable) {
    ExpectPiece("product-lines", ProductLineTable(), "the program's product-line table");
}

// The example files the guide quotes in full, each as a fenced block.
TEST(DocsExampleTest, QuotedExampleFilesAreTheExampleDirectory) {
    for (const char* file : {"header.txt", "parts_list.txt", "footnotes.txt", "vehicles.txt",
                             "listings/corsa-sedan.ride.txt", "listings/corsa-sedan.lift.txt",
                             "listings/corsa-wagon.ride.txt", "listings/harrow-4wd.ride.txt",
                             "listings/harrow-4wd.steering.txt"}) {
        SCOPED_TRACE(file);
        const std::string bytes = ReadFile(ExampleSourceDirectory() / file);
        ASSERT_FALSE(bytes.empty());
        ExpectPiece(std::string("example:") + file, Fenced(bytes), "docs/example");
    }
}

// The quick start's files, taken from the guide's text, make a catalogue that checks clean.
TEST(DocsExampleTest, QuickStartPacksAndChecksClean) {
    const std::string guide = ReadFile(GuidePath());
    const fs::path scratch = MakeScratchDirectory("tarq_docs_quick_start");
    ASSERT_FALSE(scratch.empty());
    for (const char* file :
         {"header.txt", "parts_list.txt", "footnotes.txt", "vehicles.txt", "corsa.ride.txt"}) {
        const std::string text = FencedPiece(guide, std::string("quick-start:") + file);
        EXPECT_FALSE(text.empty()) << "no fenced quick-start:" << file << " piece in the guide";
        WriteFile(scratch / "mycat" / file, text);
    }
    const std::string catalog = (scratch / "mycat.x87").string();

    const TarqResult pack = RunTarq({"pack", (scratch / "mycat").string(), "-o", catalog});
    const TarqResult check = RunTarq({"check", catalog});
    const TarqResult show = RunTarq({"show", catalog, "0", "0", "0", "0", "0"});
    fs::remove_all(scratch);
    EXPECT_EQ(pack.exitStatus, 0) << pack.err;
    EXPECT_EQ(pack.err, "");
    EXPECT_EQ(check.exitStatus, 0) << check.out << check.err;
    EXPECT_EQ(check.out, "loaded 1 groups, 1 makes, 1 models, 2 parts, 1 footnotes\n"
                         "checked 1 listings: 0 failed; searched 2 parts: 0 failed\n");
    EXPECT_EQ(show.exitStatus, 0) << show.err;
    ExpectPiece("quick-start:show", Fenced(show.out), "tarq show of the quick start");
}

TEST(DocsExampleTest, ExamplePacksAndChecksClean) {
    const fs::path scratch = MakeScratchDirectory("tarq_docs_example");
    ASSERT_FALSE(scratch.empty());
    const std::string catalog = (scratch / "example.x87").string();

    const TarqResult pack = RunTarq({"pack", ExampleSourceDirectory().string(), "-o", catalog});
    EXPECT_EQ(pack.exitStatus, 0) << pack.err;
    EXPECT_EQ(pack.err, "") << "the example draws warnings";

    const TarqResult check = RunTarq({"check", catalog});
    EXPECT_EQ(check.exitStatus, 0) << check.out << check.err;
    EXPECT_EQ(check.err, "");
    EXPECT_EQ(check.out, "loaded 2 groups, 2 makes, 3 models, 17 parts, 5 footnotes\n"
                         "checked 6 listings: 0 failed; searched 16 parts: 0 failed\n");
    ExpectPiece("example:check", Fenced(check.out), "tarq check of docs/example");

    // The listings the guide shows composed, by group.
    for (const auto& [piece, group] :
         {std::pair{"example:show-corsa-sedan", "0"}, std::pair{"example:show-harrow-4wd", "1"}}) {
        const TarqResult show = RunTarq({"show", catalog, group, "0", "0", "0", "0"});
        EXPECT_EQ(show.exitStatus, 0) << show.err;
        ExpectPiece(piece, Fenced(show.out), "tarq show of docs/example");
    }
    fs::remove_all(scratch);
}

} // namespace
} // namespace tarq::cli::testing
