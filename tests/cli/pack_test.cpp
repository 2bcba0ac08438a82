/*
 * Runs tarq's pack and unpack on small source directories and checks exit statuses, messages and
 * the bytes of the catalogue files. The fixture describes one catalogue twice, as files on disk
 * and as a CatalogSource in memory; packing the files must give the same bytes as building the
 * CatalogSource, so the two descriptions have to be changed together. Other tests feed in a faulty
 * tree or a damaged catalogue and expect status 1 with a message, or status 0 with warnings. The
 * functions that escape names and recognise UTF-8 are tested directly, without the program.
 */
#include "catalogue/catalog_builder.h"
#include "cli/source_dir.h"
#include "tests/cli/run_tarq.h"
#include "tests/cli/scratch_files.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace tarq::cli::testing {
namespace {

namespace fs = std::filesystem;

// A fresh directory under the system's temporary folder, removed afterwards.
class PackTest : public ::testing::Test {
protected:
    // A small art text that the art reader takes: a header and one command.
    static constexpr const char* kArt = "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Vexeldraw v1.0\n"
                                        "%VexeldrawStats: 1 1 0\n%%Title: test\n"
                                        "%%HiResBoundingBox: 0 0 36 72\n%%Pages: 1\n"
                                        "%%EndProlog\n1 w\n";

    // If the scratch directory cannot be made, the fatal failure skips the test body, so no test
    // writes to paths built on an empty root.
    void SetUp() override {
        root_ = MakeScratchDirectory("tarq_pack");
        ASSERT_FALSE(root_.empty());
    }
    void TearDown() override { fs::remove_all(root_); }

    // A small source directory: Windows-1252 names, an escaped name, CR LF line ends in the
    // texts, a model without listings, all three product groups and an art file.
    fs::path WriteSources(const std::string& vehicles) {
        // Nothing here creates "src" or its subfolder "l", so this relies on WriteFile making the
        // folders on the way.
        const fs::path dir = root_ / "src";
        // The CR LF ends must reach the disk unchanged, because Expected() holds the same bytes
        // and the catalogues are compared byte for byte.
        WriteFile(dir / "header.txt", "<catalog catalog=\"Test\" modified=\"2026\">\r\n");
        WriteFile(dir / "parts_list.txt", "<parts_list>\r\n</parts_list>\r\n");
        WriteFile(dir / "footnotes.txt", "<footnotes>\r\n</footnotes>\r\n");
        // The only file that differs between tests. The others are always written, whether or not
        // this tree names them, so a case can refer to l/van.txt or chassis.eps without more
        // setup.
        WriteFile(dir / "vehicles.txt", vehicles);
        WriteFile(dir / "l/coupe.txt", "<listing dates=\"1990\">\r\n</listing>\r\n");
        WriteFile(dir / "l/coupe-lift.txt", "<listing dates=\"\">\n</listing>\n");
        WriteFile(dir / "l/van.txt", "<listing dates=\"1/1995-1998\">\n</listing>\n");
        WriteFile(dir / "chassis.eps", kArt);
        return dir;
    }

    // Mixes forms the reader has to accept: a comment, one CR LF line among LF lines, a blank
    // line, a model without a name or listings and a group without makes. The art line stands
    // before the first group, as pack demands. In the file the last group's name reads
    // \x20Odd\\Name\t, which stands for a blank, Odd\Name and a tab.
    static std::string Vehicles() {
        return "# test tree\r\n"
               "art chassis.eps\n"
               "group 0 Passenger Cars\n"
               "  make Ald\xE4ne (Also See Ald\xE4ne Trucks)\n"
               "    model Coup\xE9\n"
               "      ride l/coupe.txt\n"
               "      lift l/coupe-lift.txt\n"
               "    model\n"
               "\n"
               "group 1 Light Trucks\n"
               "group 2 \\x20Odd\\\\Name\\t\n"
               "  make Tamsin\n"
               "    model Van\n"
               "      steering l/van.txt\n";
    }

    // The catalogue that WriteSources(Vehicles()) describes, written by hand so that the expected
    // bytes do not depend on the code that reads the source directory.
    static CatalogSource Expected() {
        CatalogSource source;
        // The header is the text of header.txt, parts_list.txt and footnotes.txt in that order,
        // joined with nothing between them.
        source.header = "<catalog catalog=\"Test\" modified=\"2026\">\r\n"
                        "<parts_list>\r\n</parts_list>\r\n<footnotes>\r\n</footnotes>\r\n";
        // A model's three listings stand in the order ride, steering, lift, unlike the order of
        // the lines in the tree: the coupe fills the first and the third. A kind that is not named
        // is an empty string, and the unnamed model has three of them.
        source.groups.push_back({"Passenger Cars",
                                 0,
                                 {{"Ald\xE4ne (Also See Ald\xE4ne Trucks)",
                                   {{"Coup\xE9",
                                     {"<listing dates=\"1990\">\r\n</listing>\r\n", "",
                                      "<listing dates=\"\">\n</listing>\n"}},
                                    {"", {"", "", ""}}}}}});
        // A group without makes is kept, not dropped.
        source.groups.push_back({"Light Trucks", 1, {}});
        // The name stands here with its escapes resolved. The van has only a steering listing,
        // hence the middle place.
        source.groups.push_back(
            {" Odd\\Name\t",
             2,
             {{"Tamsin", {{"Van", {"", "<listing dates=\"1/1995-1998\">\n</listing>\n", ""}}}}}});
        source.art = kArt;
        return source;
    }

    fs::path root_;
};

// Goes from sources to catalogue, to unpacked sources and to a second catalogue. The first
// comparison proves that pack reads the tree correctly, the last that unpack loses nothing.
TEST_F(PackTest, PacksTheSourcesAndUnpacksThemToTheSameBytes) {
    const fs::path sources = WriteSources(Vehicles());
    const fs::path first = root_ / "first.x87";
    TarqResult pack = RunTarq({"pack", sources.string(), "-o", first.string()});
    ASSERT_EQ(pack.exitStatus, 0) << pack.err;
    // Demands empty standard error and not just status 0, since a warning leaves the status at 0
    // too.
    EXPECT_EQ(pack.err, "") << "Windows-1252 names and a model without listings are no fault";
    EXPECT_EQ(ReadFile(first), BuildCatalogFile(Expected()));

    // This directory does not exist yet; unpack has to create it.
    const fs::path unpacked = root_ / "unpacked";
    TarqResult unpack = RunTarq({"unpack", first.string(), "-o", unpacked.string()});
    ASSERT_EQ(unpack.exitStatus, 0) << unpack.err;
    // The catalogue holds one joined header text, so unpack must cut it apart at the right places
    // and keep the CR LF ends.
    EXPECT_EQ(ReadFile(unpacked / "parts_list.txt"), "<parts_list>\r\n</parts_list>\r\n");

    const fs::path second = root_ / "second.x87";
    pack = RunTarq({"pack", unpacked.string(), "-o", second.string()});
    ASSERT_EQ(pack.exitStatus, 0) << pack.err;
    // Comparing catalogues instead of source files leaves unpack free in how it names the listing
    // files and lays out vehicles.txt.
    EXPECT_EQ(ReadFile(second), ReadFile(first));
}

// A group's stored flags may hold more than its number; the program reads the low four bits,
// so unpack writes those (with a warning) and pack rebuilds the catalogue from the tree.
TEST_F(PackTest, UnpackWritesCorruptGroupFlagsAsTheProgramReadsThem) {
    CatalogSource corrupt = Expected();
    // Without art the tree has no art line, and the groups are the only thing under test.
    corrupt.art.clear();
    // All bits of -1 are set, so its low four bits give 15.
    corrupt.groups[0].number = -1;
    // 0x25 is 37, and its low four bits are 5.
    corrupt.groups[2].number = 0x25;
    const fs::path catalog = root_ / "corrupt.x87";
    WriteFile(catalog, BuildCatalogFile(corrupt));

    const fs::path unpacked = root_ / "unpacked";
    const TarqResult unpack = RunTarq({"unpack", catalog.string(), "-o", unpacked.string()});
    ASSERT_EQ(unpack.exitStatus, 0) << unpack.err;
    const std::string prefix = "tarq unpack: " + catalog.string() + ": warning: vehicle group ";
    // The message counts groups from 1, so groups[0] and groups[2] appear as 1 and 3, and it shows
    // names in their escaped form. The middle group has a plain number and gets no warning.
    EXPECT_EQ(unpack.err, prefix +
                              "1 \"Passenger Cars\" is stored as -1; written as group 15, the "
                              "low four bits the program reads\n" +
                              prefix +
                              "3 \"\\x20Odd\\\\Name\\t\" is stored as 37; written as group 5, "
                              "the low four bits the program reads\n");

    const fs::path repacked = root_ / "repacked.x87";
    const TarqResult pack = RunTarq({"pack", unpacked.string(), "-o", repacked.string()});
    // Only the status is checked: a group number that the lookup never shows draws a warning from
    // pack, not a refusal.
    ASSERT_EQ(pack.exitStatus, 0) << pack.err;
    CatalogSource read;
    std::string error;
    ASSERT_TRUE(ReadCatalogFile(ReadFile(repacked), read, error)) << error;
    // Fatal, because the checks after it index the groups.
    ASSERT_EQ(read.groups.size(), 3u);
    // 15 is the highest number a group line may carry; 16 is refused as "group needs a number".
    EXPECT_EQ(read.groups[0].number, 15);
    EXPECT_EQ(read.groups[1].number, 1);
    EXPECT_EQ(read.groups[2].number, 5);
}

// Each case is a whole vehicles.txt with one fault, packed beside otherwise good files. All of
// them must end with status 1, the expected message and no catalogue.
TEST_F(PackTest, RefusesBadSourcesWithTheFileAndLine) {
    struct Case {
        // A label for failure messages; the program never sees it.
        const char* what;
        std::string vehicles;
        // Looked for anywhere in standard error, so a case may give just the start of a message.
        const char* message;
    };
    // A make without models is noticed at the next make or group, so the message gives that line
    // and names the make's own; at the end of the file it gives the make's line.
    // ../src/chassis.eps leads back to an existing file and is still refused, because the path
    // climbs out. In the last case the names have 1, 1 and 1048571 characters, and one more byte
    // for each of the three makes 1048576.
    const std::vector<Case> cases = {
        {"make first", "make Aldane\n", "vehicles.txt:1: make before any group"},
        {"model first", "group 0 Cars\nmodel X\n", "vehicles.txt:2: model before any make"},
        {"listing first", "group 0 Cars\n  make B\n  ride l/van.txt\n",
         "vehicles.txt:3: ride listing before any model"},
        {"unknown keyword", "group 0 Cars\nmaker B\n", "vehicles.txt:2: unknown keyword \"maker\""},
        {"group without number", "group Cars\n", "vehicles.txt:1: group needs a number"},
        {"group number too large", "group 16 Cars\n", "vehicles.txt:1: group needs a number"},
        {"bad escape", "group 0 Ca\\qrs\n", "vehicles.txt:1: bad escape in name"},
        {"cut escape", "group 0 Cars\\x4\n", "vehicles.txt:1: bad escape in name"},
        {"NUL in a name", "group 0 Cars\n  make B\\x00x\n", "vehicles.txt:2: name holds a NUL"},
        {"second ride", "group 0 C\nmake B\nmodel V\nride l/van.txt\nride l/van.txt\n",
         "vehicles.txt:5: second ride listing for one model"},
        {"missing listing", "group 0 C\nmake B\nmodel V\nlift l/none.txt\n",
         "vehicles.txt:4: cannot read"},
        {"art after group", "group 0 C\nart chassis.eps\n", "vehicles.txt:2: art must be named"},
        {"absolute listing path", "group 0 C\nmake B\nmodel V\nride /etc/passwd\n",
         "vehicles.txt:4: ride listing file /etc/passwd lies outside the source directory"},
        {"listing path climbing out", "group 0 C\nmake B\nmodel V\nlift l/../../x.x87\n",
         "vehicles.txt:4: lift listing file l/../../x.x87 lies outside the source directory"},
        {"art path climbing out", "art ../src/chassis.eps\n",
         "vehicles.txt:1: art file ../src/chassis.eps lies outside the source directory"},
        {"make without models before a make", "group 0 C\nmake A\nmake B\nmodel V\n",
         "vehicles.txt:3: the make on line 2 has no models"},
        {"make without models before a group", "group 0 C\nmake A\ngroup 1 T\n",
         "vehicles.txt:3: the make on line 2 has no models"},
        {"make without models at the end", "group 0 C\nmake A\nmodel V\nmake B\n",
         "vehicles.txt:4: make has no models"},
        {"no group", "# nothing\n", "vehicles.txt: no vehicle group"},
        {"names of 1 MiB", "group 0 C\nmake B\nmodel " + std::string(1048576 - 5, 'x') + "\n",
         "the names take 1048576 bytes"},
    };
    for (const Case& c : cases) {
        const fs::path sources = WriteSources(c.vehicles);
        TarqResult pack = RunTarq({"pack", sources.string(), "-o", (root_ / "x.x87").string()});
        EXPECT_EQ(pack.exitStatus, 1) << c.what;
        EXPECT_NE(pack.err.find(c.message), std::string::npos) << c.what << ": " << pack.err;
        // The catalogue is not deleted between cases, so one that is written by mistake fails the
        // later cases as well.
        EXPECT_FALSE(fs::exists(root_ / "x.x87")) << c.what;
        // The next case starts from freshly written files.
        fs::remove_all(sources);
    }
}

TEST_F(PackTest, RefusesMissingHeaderFilesAndDirectories) {
    const fs::path sources = WriteSources(Vehicles());
    // The tree is complete and correct, so the missing header part is the only reason to refuse.
    fs::remove(sources / "footnotes.txt");
    TarqResult pack = RunTarq({"pack", sources.string(), "-o", (root_ / "x.x87").string()});
    EXPECT_EQ(pack.exitStatus, 1);
    EXPECT_NE(pack.err.find("footnotes.txt"), std::string::npos) << pack.err;

    // A source directory that does not exist is a failure with status 1, not a usage error with
    // status 2, as the command line itself is well formed.
    pack = RunTarq({"pack", (root_ / "nowhere").string(), "-o", (root_ / "x.x87").string()});
    EXPECT_EQ(pack.exitStatus, 1);
    EXPECT_NE(pack.err.find("is not a directory"), std::string::npos) << pack.err;
}

// Sources that pack but likely surprise their author: each warning names the vehicles.txt
// line, the status stays 0 and the bytes are packed as given.
TEST_F(PackTest, WarnsOfEmptyListingsAndUtf8NamesButPacksThem) {
    const fs::path sources = WriteSources("group 0 Passenger Cars\n"
                                          "  make Ald\xC3\xA4ne\n"
                                          "    model Verro 2-T\xC3\xBCr\n"
                                          "      ride l/coupe.txt\n"
                                          "      lift l/empty.txt\n"
                                          "    model Verro 4-T\xFCr\n"
                                          "      steering l/empty.txt\n");
    // One empty file serves both the lift and the steering line, and each use gets its own
    // warning.
    WriteFile(sources / "l/empty.txt", "");
    const fs::path catalog = root_ / "x.x87";
    const TarqResult pack = RunTarq({"pack", sources.string(), "-o", catalog.string()});
    ASSERT_EQ(pack.exitStatus, 0) << pack.err;

    const std::string prefix = "tarq pack: " + sources.string() + ": vehicles.txt:";
    const std::vector<std::string> expected = {
        prefix + "2: warning: the name is UTF-8 text, but names are Windows-1252 bytes, so it "
                 "will show as \"Ald\xC3\x83\xC2\xA4ne\"; save vehicles.txt as Windows-1252",
        prefix + "3: warning: the name is UTF-8 text, but names are Windows-1252 bytes, so it "
                 "will show as \"Verro 2-T\xC3\x83\xC2\xBCr\"; save vehicles.txt as Windows-1252",
        prefix + "5: warning: lift listing file l/empty.txt is empty: the model is packed without "
                 "a lift listing and is not offered for lift supports",
        prefix + "7: warning: steering listing file l/empty.txt is empty: the model is packed "
                 "without a steering listing and is not offered for steering stabilizers",
    };
    std::vector<std::string> lines;
    std::istringstream err(pack.err);
    for (std::string line; std::getline(err, line);)
        lines.push_back(line);
    EXPECT_EQ(lines, expected);

    CatalogSource packed;
    std::string error;
    ASSERT_TRUE(ReadCatalogFile(ReadFile(catalog), packed, error)) << error;
    ASSERT_EQ(packed.groups.size(), 1u);
    // at() throws if the group has no make, where plain indexing would be undefined.
    const MakeSource& make = packed.groups[0].makes.at(0);
    // The UTF-8 bytes are stored as written; the warning does not convert them.
    EXPECT_EQ(make.name, "Ald\xC3\xA4ne");
    ASSERT_EQ(make.models.size(), 2u);
    EXPECT_EQ(make.models[0].name, "Verro 2-T\xC3\xBCr");
    // Index 2 is the lift listing and index 1, below, the steering listing. An empty file ends up
    // the same as a listing that is not named.
    EXPECT_EQ(make.models[0].listings[2], "");
    EXPECT_EQ(make.models[1].listings[1], "");
}

// An empty art section cannot be told from none in the catalogue file, so unpack would drop
// the art line: pack refuses the empty file instead.
TEST_F(PackTest, RefusesAnEmptyArtFile) {
    const fs::path sources = WriteSources(Vehicles());
    // Cut to nothing after WriteSources has filled it, so the file exists and can be read but has
    // no bytes.
    fs::resize_file(sources / "chassis.eps", 0);
    TarqResult pack = RunTarq({"pack", sources.string(), "-o", (root_ / "x.x87").string()});
    EXPECT_EQ(pack.exitStatus, 1);
    // The art line is the second line of Vehicles(), after the comment.
    EXPECT_NE(pack.err.find("vehicles.txt:2: art file chassis.eps is empty"), std::string::npos)
        << pack.err;
    EXPECT_FALSE(fs::exists(root_ / "x.x87"));
}

// A sparse listing file of 2 GiB is refused from its size alone, before it is read.
TEST_F(PackTest, RefusesSourcesTooLargeForThirtyTwoBitOffsets) {
    const fs::path sources = WriteSources("group 0 C\nmake B\nmodel V\nride l/huge.txt\n");
    fs::resize_file(sources / "l/coupe.txt", 0);
    { std::ofstream(sources / "l/huge.txt", std::ios::binary); }
    // resize_file needs an existing file, so the stream above creates and closes it first. 2^31 is
    // one more than the largest signed 32-bit value, 2147483647, and the shift is done in
    // uintmax_t because the result does not fit an int.
    fs::resize_file(sources / "l/huge.txt", std::uintmax_t{1} << 31);
    TarqResult pack = RunTarq({"pack", sources.string(), "-o", (root_ / "x.x87").string()});
    EXPECT_EQ(pack.exitStatus, 1);
    EXPECT_NE(pack.err.find("32-bit offsets"), std::string::npos) << pack.err;
}

TEST_F(PackTest, UnpackRefusesBrokenCataloguesAndUsedDirectories) {
    const fs::path catalog = root_ / "c.x87";
    // With the art taken out, the added junk comes straight after the last listing text, which is
    // the place the message names.
    CatalogSource withoutArt = Expected();
    withoutArt.art.clear();
    WriteFile(catalog, BuildCatalogFile(withoutArt) + "junk");
    TarqResult unpack = RunTarq({"unpack", catalog.string(), "-o", (root_ / "out").string()});
    EXPECT_EQ(unpack.exitStatus, 1);
    EXPECT_NE(unpack.err.find("bytes after the last listing text"), std::string::npos)
        << unpack.err;

    // Now the catalogue is good, so the used output directory is the only thing left to refuse.
    WriteFile(catalog, BuildCatalogFile(Expected()));
    WriteFile(root_ / "used/notes.txt", "mine");
    unpack = RunTarq({"unpack", catalog.string(), "-o", (root_ / "used").string()});
    EXPECT_EQ(unpack.exitStatus, 1);
    EXPECT_NE(unpack.err.find("is not empty"), std::string::npos) << unpack.err;
    // The refusal must leave what was already in the directory untouched.
    EXPECT_EQ(ReadFile(root_ / "used/notes.txt"), "mine");

    unpack = RunTarq({"unpack", (root_ / "none.x87").string(), "-o", (root_ / "o").string()});
    EXPECT_EQ(unpack.exitStatus, 1);
}

// Status 2 is for a command line that cannot be run, status 1 for a run that fails. In the last
// call the catalogue does not exist either, yet the answer is 2: the missing -o is found before
// the file is opened.
TEST_F(PackTest, MissingOperandsAreUsageErrors) {
    EXPECT_EQ(RunTarq({"pack", root_.string()}).exitStatus, 2);
    EXPECT_EQ(RunTarq({"pack", "-o", (root_ / "x.x87").string()}).exitStatus, 2);
    EXPECT_EQ(RunTarq({"unpack", (root_ / "x.x87").string()}).exitStatus, 2);
}

TEST(TreeNameEscapeTest, EscapesWhatALineCannotHoldAndReadsItBack) {
    // Blanks are escaped at the ends of a name, where they would be lost, but not inside it. Bytes
    // above 127 stay as they are, while control characters and the backslash are escaped.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Aldane", "Aldane"},
        {"Ald\xE4ne 4x4", "Ald\xE4ne 4x4"},
        {" lead and trail ", "\\x20lead and trail\\x20"},
        {"a\\b", "a\\\\b"},
        {"tab\there\r\n", "tab\\there\\r\\n"},
        {std::string("\x01\x7F", 2), "\\x01\\x7F"},
        {"", ""},
    };
    for (const auto& [name, escaped] : cases) {
        EXPECT_EQ(EscapeTreeName(name), escaped);
        std::string back;
        // Reading back must give the first column again, so no two names can share one escaped
        // form.
        ASSERT_TRUE(UnescapeTreeName(escaped, back)) << escaped;
        EXPECT_EQ(back, name);
    }
    std::string name;
    // A lone backslash, an unknown letter, \x with no digit or one, and a digit that is not hex.
    // In a tree, pack reports such names as "bad escape in name".
    for (const char* bad : {"\\", "\\q", "\\x", "\\x4", "\\xG0"})
        EXPECT_FALSE(UnescapeTreeName(bad, name)) << bad;
}

// The answer is true only if the whole name is valid UTF-8 and holds at least one sequence of
// several bytes. Pack warns on true, so a wrong true would trouble authors who save the file
// correctly as Windows-1252.
TEST(TreeNameUtf8Test, TellsUtf8NamesFromWindows1252Ones) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Verro 2-T\xC3\xBCr", true},      // two-byte sequence
        {"Fahrwerk \xE2\x82\xAC", true},   // three bytes
        {"\xF0\x9F\x9A\x97 Camper", true}, // four bytes
        {"Verro 2-T\xFCr", false},         // Windows-1252
        {"Aldane 4x4", false},             // ASCII alone is the same in both
        {"", false},
        {"\xC3\xBC and \xFC", false}, // one invalid byte is enough
        {"T\xC3", false},             // cut sequence
        {"\xC3\xBC\xBC", false},      // stray continuation byte
        {"\xC0\xAF", false},          // overlong two bytes
        {"\xE0\x80\xAF", false},      // overlong three bytes
        {"\xF0\x80\x80\xAF", false},  // overlong four bytes
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xE2\x82", false},          // three-byte lead with one continuation
    };
    for (const auto& [name, utf8] : cases)
        EXPECT_EQ(IsMultiByteUtf8(name), utf8) << EscapeTreeName(name);
}

} // namespace
} // namespace tarq::cli::testing
