#include "cli/piece_writer.h"
#include "cli/safe_output.h"
#include "tests/cli/scratch_files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace tarq::cli::testing {
namespace {

namespace fs = std::filesystem;

// Pieces of many sizes, each filled into the buffer the writer left, come out in order; the
// buffers go round instead of one being made per piece.
TEST(PieceWriter, WritesThePiecesInOrderInAFewBuffers) {
    const fs::path folder = MakeScratchDirectory("tarq_piece_writer");
    const fs::path path = folder / "out";
    OutputFile output;
    std::string error;
    ASSERT_TRUE(output.Open(path.string(), error)) << error;

    std::string expected;
    std::set<const char*> buffers;
    {
        PieceWriter writer(output);
        std::vector<char> piece;
        for (std::size_t k = 0; k < 500; ++k) {
            const std::string text(1 + k * 37 % 3000, static_cast<char>('a' + k % 26));
            if (piece.size() < 3000)
                piece.resize(3000);
            buffers.insert(piece.data());
            std::copy(text.begin(), text.end(), piece.begin());
            ASSERT_TRUE(writer.Write(piece, text.size()));
            expected += text;
        }
        ASSERT_TRUE(writer.Finish(error)) << error;
    }
    ASSERT_TRUE(output.Commit(error)) << error;
    EXPECT_EQ(ReadFile(path), expected);
    // The one being filled, the queued ones and the one being written.
    EXPECT_LE(buffers.size(), PieceWriter::kQueuedPieces + 2);
    fs::remove_all(folder);
}

TEST(PieceWriter, AFailedWriteOnItsThreadStopsTheOutputWithItsMessage) {
    OutputFile output;
    std::string error;
    ASSERT_TRUE(output.Open("/dev/full", error)) << error;
    PieceWriter writer(output);
    std::size_t queued = 0;
    std::vector<char> piece;
    for (; queued < 1000; ++queued) {
        piece.assign(100, 'x');
        if (!writer.Write(piece, piece.size()))
            break;
    }
    // Once the first write has failed, nothing more is taken.
    EXPECT_LE(queued, PieceWriter::kQueuedPieces + 1);
    EXPECT_FALSE(writer.Finish(error));
    EXPECT_EQ(error, "cannot write /dev/full: No space left on device");
    // Finishing again reports the same.
    std::string again;
    EXPECT_FALSE(writer.Finish(again));
    EXPECT_EQ(again, error);
}

} // namespace
} // namespace tarq::cli::testing
