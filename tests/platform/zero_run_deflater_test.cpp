#include "platform/qt/zero_run_deflater.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>
#include <zlib.h>

namespace tarq {
namespace {

using Bytes = std::vector<uint8_t>;

// One piece given to the writer: bytes as literals, or a count of zeros.
struct Piece {
    Bytes bytes;
    std::size_t zeros = 0;
};

Piece Literal(Bytes bytes) {
    return {std::move(bytes), 0};
}
Piece Zeros(std::size_t count) {
    return {{}, count};
}

Bytes Concatenated(const std::vector<Piece>& pieces) {
    Bytes all;
    for (const Piece& piece : pieces) {
        all.insert(all.end(), piece.bytes.begin(), piece.bytes.end());
        all.insert(all.end(), piece.zeros, uint8_t{0});
    }
    return all;
}

// zlib's own reader, which checks the header, every code and the Adler-32 at the end.
bool Inflate(const Bytes& stream, std::size_t expectedSize, Bytes& out) {
    out.assign(expectedSize + 1, 0xAA); // one byte more, so a longer result shows
    uLongf size = static_cast<uLongf>(out.size());
    const int result =
        uncompress(out.data(), &size, stream.data(), static_cast<uLong>(stream.size()));
    out.resize(size);
    return result == Z_OK;
}

struct RoundTripCase {
    std::string name;
    std::vector<Piece> pieces;
    std::size_t batchBytes = 1 << 16;
    int literalsPerCall = 1; // as a pixel's channels are added together
};

// Adds `bytes` as literals, `perCall` of them at a time (the last call may take fewer).
void AddLiterals(const Bytes& bytes, int perCall, ZeroRunDeflater::Writer& writer) {
    for (std::size_t at = 0; at < bytes.size(); at += static_cast<std::size_t>(perCall)) {
        const int count =
            static_cast<int>(std::min(bytes.size() - at, static_cast<std::size_t>(perCall)));
        uint32_t packed = 0;
        for (int i = 0; i < count; ++i)
            packed |= static_cast<uint32_t>(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
        writer.AddLiterals(packed, count);
    }
}

class ZeroRunDeflaterRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ZeroRunDeflaterRoundTrip, InflatesToTheBytesGiven) {
    Bytes stream;
    std::vector<std::size_t> pieceSizes;
    ZeroRunDeflater deflater(
        [&](std::span<const uint8_t> piece) {
            stream.insert(stream.end(), piece.begin(), piece.end());
            pieceSizes.push_back(piece.size());
            return true;
        },
        GetParam().batchBytes);
    {
        ZeroRunDeflater::Writer writer(deflater);
        for (const Piece& piece : GetParam().pieces) {
            AddLiterals(piece.bytes, GetParam().literalsPerCall, writer);
            writer.AddZeros(piece.zeros);
        }
        ASSERT_FALSE(writer.Failed());
    }
    ASSERT_TRUE(deflater.Finish());

    const Bytes expected = Concatenated(GetParam().pieces);
    Bytes inflated;
    ASSERT_TRUE(Inflate(stream, expected.size(), inflated));
    EXPECT_EQ(inflated, expected);
    // Every piece but the last is one whole batch.
    ASSERT_FALSE(pieceSizes.empty());
    pieceSizes.pop_back();
    EXPECT_EQ(pieceSizes, std::vector<std::size_t>(pieceSizes.size(), GetParam().batchBytes));
}

Bytes EveryByteValue() {
    Bytes bytes;
    for (int value = 0; value < 256; ++value)
        bytes.push_back(static_cast<uint8_t>(value));
    return bytes;
}

// Bytes that keep the Adler-32 sums growing past the points where they must be reduced.
Bytes ManyHighBytes(std::size_t count) {
    return Bytes(count, 0xFF);
}

// Runs of zeros between single bytes, of every length around the copy limits (1, 2 and 3
// zeros, 258 and the lengths just past it, four longest copies and past them).
std::vector<Piece> RunsOfEveryLength() {
    std::vector<Piece> pieces;
    for (std::size_t run = 0; run <= 4 * 258 + 4; ++run) {
        pieces.push_back(Literal({static_cast<uint8_t>(run % 255 + 1)}));
        pieces.push_back(Zeros(run));
    }
    return pieces;
}

// Long runs after many large literals, so the Adler-32 sums grow large between reductions.
std::vector<Piece> LongRunsAfterHighBytes() {
    std::vector<Piece> pieces;
    for (int i = 0; i < 300; ++i) {
        pieces.push_back(Literal(ManyHighBytes(200)));
        pieces.push_back(Zeros(65520));
    }
    return pieces;
}

std::vector<Piece> Joined(std::vector<Piece> pieces, const std::vector<Piece>& more) {
    pieces.insert(pieces.end(), more.begin(), more.end());
    return pieces;
}

INSTANTIATE_TEST_SUITE_P(
    Streams, ZeroRunDeflaterRoundTrip,
    ::testing::Values(
        RoundTripCase{"Nothing", {}}, RoundTripCase{"OneZero", {Zeros(1)}},
        RoundTripCase{"ZerosOnly", {Zeros(100'000)}},
        RoundTripCase{"EveryByteValue", {Literal(EveryByteValue())}},
        RoundTripCase{"RunsOfEveryLength", RunsOfEveryLength()},
        RoundTripCase{
            "RunSplitOverCalls",
            {Literal({7}), Zeros(2), Zeros(300), Literal({9}), Zeros(1), Zeros(0), Zeros(1)}},
        RoundTripCase{"LiteralZerosBesideRuns",
                      {Literal({0}), Zeros(5), Literal({0, 0, 3, 0}), Zeros(258), Literal({0})}},
        RoundTripCase{"ThreeLiteralsPerCall",
                      {Literal(EveryByteValue()), Zeros(7), Literal({1, 2, 3, 4})},
                      1 << 16,
                      3},
        RoundTripCase{"FourHighLiteralsPerCall",
                      {Literal(ManyHighBytes(4000)), Zeros(1000), Literal(ManyHighBytes(4001))},
                      64,
                      4},
        RoundTripCase{
            "AdlerReducedInLongStretches",
            {Literal(ManyHighBytes(150'000)), Zeros(200'000), Literal(ManyHighBytes(70'000))}},
        RoundTripCase{"LongRunsAfterHighBytes", LongRunsAfterHighBytes()},
        RoundTripCase{"ZerosPastTheAdlerModulus",
                      {Literal({5}), Zeros(3 * 65521 + 7), Literal({6})}},
        RoundTripCase{"ManySmallPieces", Joined(RunsOfEveryLength(), {Zeros(5000)}), 16},
        // Each write of several bytes fills more than one batch.
        RoundTripCase{"BatchesOfOneByte", Joined(RunsOfEveryLength(), {Zeros(5000)}), 1, 4}),
    [](const ::testing::TestParamInfo<RoundTripCase>& caseInfo) { return caseInfo.param.name; });

TEST(ZeroRunDeflaterTest, RefusedPieceIsReportedAndStopsTheWriter) {
    std::size_t sinkCalls = 0;
    ZeroRunDeflater deflater(
        [&](std::span<const uint8_t>) {
            ++sinkCalls;
            return false;
        },
        8);
    {
        ZeroRunDeflater::Writer writer(deflater);
        AddLiterals(EveryByteValue(), 1, writer);
        writer.AddZeros(10);
        EXPECT_TRUE(writer.Failed());
    }
    EXPECT_TRUE(deflater.Failed());
    EXPECT_FALSE(deflater.Finish());
    EXPECT_EQ(sinkCalls, 1U);
}

TEST(ZeroRunDeflaterTest, LongZeroRunsCostAFewBytes) {
    Bytes stream;
    ZeroRunDeflater deflater(
        [&](std::span<const uint8_t> piece) {
            stream.insert(stream.end(), piece.begin(), piece.end());
            return true;
        },
        1 << 16);
    ZeroRunDeflater::Writer(deflater).AddZeros(1'000'000);
    ASSERT_TRUE(deflater.Finish());
    // A copy of 258 zeros is 13 bits.
    EXPECT_LT(stream.size(), 1'000'000 / 258 * 13 / 8 + 16);
}

} // namespace
} // namespace tarq
