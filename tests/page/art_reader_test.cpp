#include "page/art_drawing.h"
#include "page/art_reader.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace tarq {
namespace {

// The header of an art file with the given stats line values and bounding box.
std::string Header(int commandBytes, int operandCount, int highlights,
                   const std::string& box = "0 0 36 72") {
    return "%!PS-Adobe-3.0 EPSF-3.0\n"
           "%%Creator: Vexeldraw v1.0\n"
           "%VexeldrawStats: " +
           std::to_string(commandBytes) + " " + std::to_string(operandCount) + " " +
           std::to_string(highlights) +
           "\n"
           "%%Title: test\n"
           "%%HiResBoundingBox: " +
           box +
           "\n"
           "%%Pages: 1\n"
           "%%EndProlog\n";
}

struct ReadResult {
    bool ok = false;
    std::string message;
};

ReadResult Read(const std::string& text, ArtDrawing& art) {
    std::istringstream in(text);
    std::ostringstream diagnostics;
    const bool ok = ReadArt(in, diagnostics, art);
    return {ok, diagnostics.str()};
}

std::string CommandsOf(const ArtDrawing& art) {
    return art.Commands() ? std::string(art.Commands()) : std::string();
}

TEST(ArtReaderTest, ReadsCommandsOperandsAndCentredExtent) {
    ArtDrawing art;
    const ReadResult result = Read(Header(7, 11, 0) + "0.5 g\n"
                                                      "1 2 m\n"
                                                      "3 4 l\n"
                                                      "5 6 7 8 9 10 c\n"
                                                      "h f S\n",
                                   art);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(CommandsOf(art), "gmlchfS");
    EXPECT_EQ(art.Commands()[7], '\0');
    const std::vector<float> operands{12, 0.5f, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(art.Operands(), operands);
    // A box of 0 0 36 72 points: 1474560 by 2949120 page units, y flipped, centred.
    EXPECT_EQ(art.Extent(), (PageRect{-737280, -1474560, 737280, 1474560}));
    EXPECT_EQ(art.Centre(), (PagePoint{737280, -1474560}));
}

TEST(ArtReaderTest, RoundsTheBoundingBoxOutwardInPageUnits) {
    ArtDrawing art;
    // 0.00001 pt is a fraction of a page unit: left and top round down, right and bottom up.
    ASSERT_TRUE(Read(Header(1, 1, 0, "-0.00001 -1.00001 10.00001 20.00001") + "1 w\n", art).ok);
    // left -1, top floor(-20.00001 × 40960) = -819201, right 409601, bottom 40961.
    EXPECT_EQ(art.Centre(), (PagePoint{204800, -389120}));
    EXPECT_EQ(art.Extent(), (PageRect{-204801, -430081, 204801, 430081}));
}

TEST(ArtReaderTest, CapAndJoinStoreACodeByteInsteadOfAnOperand) {
    struct Case {
        std::string body;
        std::string commands;
    };
    const std::vector<Case> cases = {
        {"1 J\n", "J1"}, {"0.5 j\n", "j0"}, {"3 J\n", "J2"},  {"0 J\n", "J0"},
        {"2 j\n", "j2"}, {"1 j\n", "j1"},   {"-1 J\n", "J0"},
    };
    for (const Case& c : cases) {
        ArtDrawing art;
        const ReadResult result = Read(Header(4, 2, 0) + c.body + "1 w\n4 M\n", art);
        ASSERT_TRUE(result.ok) << c.body << result.message;
        EXPECT_EQ(CommandsOf(art), c.commands + "wM") << c.body;
        EXPECT_EQ(art.Operands(), (std::vector<float>{3, 1, 4})) << c.body;
    }
}

TEST(ArtReaderTest, HighlightTakesTheLastByteAndTheLastSixOperands) {
    ArtDrawing art;
    // The highlight comes first in the file but is stored after the ordinary commands; a
    // later highlight replaces an earlier one.
    const ReadResult result = Read(Header(2, 8, 1) + "9 9 9 9 9 9 Q\n"
                                                     "1 2 m\n"
                                                     "1 2 3 4 5 6 Q\n"
                                                     "S\n",
                                   art);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(CommandsOf(art), "mSQ");
    EXPECT_EQ(art.Operands(), (std::vector<float>{9, 1, 2, 1, 2, 3, 4, 5, 6}));
}

TEST(ArtReaderTest, HighlightCountsMustMatchTheStats) {
    ArtDrawing art;
    // Without highlights = 1 the highlight's byte has no room in the counts.
    EXPECT_EQ(Read(Header(2, 8, 0) + "1 2 m\n1 2 3 4 5 6 Q\nS\n", art).message,
              "Missing commands.");
    // A highlight declared but not drawn leaves the counts one byte and six operands short.
    EXPECT_EQ(Read(Header(2, 8, 1) + "1 2 m\nS\n", art).message, "Missing commands.");
}

TEST(ArtReaderTest, BodyEndsAtATrailerAWrongOperatorOrTheEndOfInput) {
    const std::vector<std::string> endings = {
        "%%Trailer\n1 2 m\n", // a word longer than one character
        "1 2 S\n1 2 m\n",     // S takes no operands
        "",                   // end of input
        "1 2 3 Z\n",          // not an operator
    };
    for (const std::string& ending : endings) {
        ArtDrawing art;
        const ReadResult result = Read(Header(2, 2, 0) + "1 2 m\nS\n" + ending, art);
        EXPECT_TRUE(result.ok) << ending << result.message;
        EXPECT_EQ(CommandsOf(art), "mS") << ending;
    }
}

TEST(ArtReaderTest, AcceptsTheLastLineWithoutALineEnd) {
    ArtDrawing art;
    EXPECT_TRUE(Read(Header(1, 2, 0) + "1 2 m", art).ok);
    EXPECT_EQ(CommandsOf(art), "m");
}

// Each broken file and its one message. `keepsBox`: the drawing has the file's box (the body
// was reached); otherwise it is as it was before the read.
TEST(ArtReaderTest, BrokenFilesReportOneMessage) {
    const std::string good = Header(2, 2, 0) + "1 2 m\nS\n";
    struct Case {
        const char* name;
        std::string text;
        std::string message;
        bool keepsBox;
    };
    const std::vector<Case> cases = {
        {"empty", "", "Premature EOF", false},
        {"cut in the header", "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator:", "Premature EOF", false},
        // The five header words and the stats line are read in full before they are checked.
        {"short text of another kind", "plain text\n", "Premature EOF", false},
        {"other stats word at the end",
         "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Vexeldraw v1.0\n%Stats:\n", "Premature EOF", false},
        {"other creator", "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Otherdraw v1.0\n",
         "Improper Vexeldraw Header", false},
        {"other version", "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Vexeldraw v2.0\n",
         "Improper Vexeldraw Header", false},
        {"carriage returns",
         "%!PS-Adobe-3.0 EPSF-3.0\r\n%%Creator: Vexeldraw v1.0\r\n%VexeldrawStats: 2 2 0\r\n",
         "Improper Vexeldraw Header", false},
        {"no stats", "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Vexeldraw v1.0\n%%Title: x\n",
         "Improper Vexeldraw Header", false},
        {"zero commands", Header(0, 2, 0), "Improper Vexeldraw Header", false},
        {"zero operands", Header(2, 0, 0), "Improper Vexeldraw Header", false},
        {"negative highlights", Header(2, 2, -1), "Improper Vexeldraw Header", false},
        {"stats not numbers",
         "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Vexeldraw v1.0\n%VexeldrawStats: two 2 0\n",
         "Improper Vexeldraw Header", false},
        {"non-comment line before the box",
         "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Vexeldraw v1.0\n%VexeldrawStats: 2 2 0\n"
         "gsave\n%%HiResBoundingBox: 0 0 36 72\n",
         "Improper Vexeldraw Header", false},
        {"no box",
         "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Vexeldraw v1.0\n%VexeldrawStats: 2 2 0\n"
         "%%EndProlog\n",
         "Premature EOF", false},
        {"box of three numbers", Header(2, 2, 0, "0 0 36 x"), "Invalid HiResBoundingBox", false},
        {"box with no width", Header(2, 2, 0, "36 0 36 72"), "Invalid HiResBoundingBox", false},
        {"box upside down", Header(2, 2, 0, "0 72 36 0"), "Invalid HiResBoundingBox", false},
        {"box beyond page units", Header(2, 2, 0, "0 0 1e9 72"), "Invalid HiResBoundingBox", false},
        {"no end of prolog",
         "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Vexeldraw v1.0\n%VexeldrawStats: 2 2 0\n"
         "%%HiResBoundingBox: 0 0 36 72\n1 2 m\nS\n",
         "Could not find %%EndProlog", true},
        {"end of prolog not ending its line",
         "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Vexeldraw v1.0\n%VexeldrawStats: 2 2 0\n"
         "%%HiResBoundingBox: 0 0 36 72\n%%EndProlog 1 2 m\nS\n",
         "Could not find %%EndProlog", true},
        {"too few commands", Header(3, 2, 0) + "1 2 m\nS\n", "Missing commands.", true},
        {"too few operands", Header(2, 4, 0) + "1 2 m\nS\n", "Missing commands.", true},
        {"too many commands", Header(1, 2, 0) + "1 2 m\nS\n", "Commands exceed VexeldrawStats",
         true},
        {"too many operands", Header(3, 2, 0) + "1 2 m\n3 4 l\nS\n",
         "Commands exceed VexeldrawStats", true},
        // A cap code byte counts as a command byte.
        {"cap past the last byte", Header(2, 2, 0) + "1 2 m\n1 J\n",
         "Commands exceed VexeldrawStats", true},
        // A highlight needs six operands of its own.
        {"highlight beyond the operands", Header(1, 2, 1) + "1 2 3 4 5 6 Q\n",
         "Commands exceed VexeldrawStats", true},
    };
    for (const Case& c : cases) {
        ArtDrawing art;
        const PageRect before{-1, -2, 3, 4};
        art.SetBounds(before, {5, 6});
        ASSERT_TRUE(Read(good, art).ok);
        // The drawing read before this one stays only when the header is bad.
        const ReadResult result = Read(c.text, art);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
        if (!c.keepsBox) {
            EXPECT_EQ(CommandsOf(art), "mS") << c.name;
            continue;
        }
        EXPECT_EQ(art.Extent(), (PageRect{-737280, -1474560, 737280, 1474560})) << c.name;
        const bool failedInBody = c.message != "Could not find %%EndProlog";
        EXPECT_EQ(art.HasCommands(), !failedInBody) << c.name;
        if (failedInBody) {
            EXPECT_TRUE(art.Operands().empty()) << c.name;
        }
    }
}

TEST(ArtReaderTest, HeaderFailureLeavesAnUnreadDrawingAsItWas) {
    ArtDrawing art;
    const PageRect placeholder{-737280, -1474560, 737280, 1474560};
    art.SetBounds({-1, -2, 3, 4}, {5, 6});
    EXPECT_FALSE(Read(Header(2, 2, 0, "1 1 1 1"), art).ok);
    EXPECT_EQ(art.Extent(), (PageRect{-1, -2, 3, 4}));
    EXPECT_EQ(art.Centre(), (PagePoint{5, 6}));
    EXPECT_FALSE(art.HasCommands());
    // A body failure gives the placeholder the file's box.
    EXPECT_FALSE(Read(Header(5, 2, 0) + "1 2 m\n", art).ok);
    EXPECT_EQ(art.Extent(), placeholder);
    EXPECT_FALSE(art.HasCommands());
}

TEST(ArtReaderTest, ReadErrorOnABrokenStream) {
    // A stream buffer that fails after the header: reads then throw inside the stream, which
    // marks it bad.
    class FailingBuffer : public std::stringbuf {
    public:
        explicit FailingBuffer(const std::string& text) : std::stringbuf(text) {}

    protected:
        int_type underflow() override {
            const int_type c = std::stringbuf::underflow();
            if (c == traits_type::eof())
                throw std::ios_base::failure("device gone");
            return c;
        }
    };
    FailingBuffer buffer(Header(2, 2, 0) + "1 2 m\n");
    std::istream in(&buffer);
    std::ostringstream diagnostics;
    ArtDrawing art;
    EXPECT_FALSE(ReadArt(in, diagnostics, art));
    EXPECT_EQ(diagnostics.str(), "Read error");
    EXPECT_FALSE(art.HasCommands());
}

TEST(ArtReaderTest, ReadsTheShippedChassisArt) {
    const char* source = std::getenv("TARQ_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream in(std::string(source) + "/data/sample/art/chassis_blk.eps", std::ios::binary);
    ASSERT_TRUE(in.is_open());
    std::ostringstream diagnostics;
    ArtDrawing art;
    ASSERT_TRUE(ReadArt(in, diagnostics, art)) << diagnostics.str();
    // 56 by 108 points, centred.
    EXPECT_EQ(art.Extent(), (PageRect{-1146880, -2211840, 1146880, 2211840}));
    EXPECT_EQ(art.Centre(), (PagePoint{1146880, -2211840}));
}

} // namespace
} // namespace tarq
