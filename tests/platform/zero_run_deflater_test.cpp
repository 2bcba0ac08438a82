#include "platform/qt/zero_run_deflater.h"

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

// One piece given to the writer: bytes through Add, or a count through AddZeros.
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
};

class ZeroRunDeflaterRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ZeroRunDeflaterRoundTrip, InflatesToTheBytesGiven) {
    Bytes stream;
    std::size_t sinkCalls = 0;
    ZeroRunDeflater deflater(
        [&](std::span<const uint8_t> piece) {
            stream.insert(stream.end(), piece.begin(), piece.end());
            ++sinkCalls;
            return true;
        },
        GetParam().batchBytes);
    for (const Piece& piece : GetParam().pieces) {
        for (const uint8_t byte : piece.bytes)
            deflater.AddByte(byte);
        ASSERT_TRUE(deflater.AddZeros(piece.zeros));
    }
    ASSERT_TRUE(deflater.Finish());

    const Bytes expected = Concatenated(GetParam().pieces);
    Bytes inflated;
    ASSERT_TRUE(Inflate(stream, expected.size(), inflated));
    EXPECT_EQ(inflated, expected);
    EXPECT_GE(sinkCalls, stream.size() / GetParam().batchBytes);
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

// Zeros between single bytes, in runs of every length around the copy limits (1, 2 and 3
// zeros, 258 and the lengths just past it).
Bytes RunsOfEveryLength() {
    Bytes bytes;
    for (std::size_t run = 0; run <= 2 * 258 + 4; ++run) {
        bytes.push_back(static_cast<uint8_t>(run % 255 + 1));
        bytes.insert(bytes.end(), run, uint8_t{0});
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Streams, ZeroRunDeflaterRoundTrip,
    ::testing::Values(RoundTripCase{"Nothing", {}}, RoundTripCase{"OneZero", {Zeros(1)}},
                      RoundTripCase{"ZerosOnly", {Zeros(100'000)}},
                      RoundTripCase{"EveryByteValue", {Literal(EveryByteValue())}},
                      RoundTripCase{"RunsOfEveryLength", {Literal(RunsOfEveryLength())}},
                      RoundTripCase{"RunSplitOverCalls",
                                    {Literal({7, 0, 0}), Zeros(300), Literal({0, 0, 9}), Zeros(2)}},
                      RoundTripCase{"AdlerReducedInLongStretches",
                                    {Literal(ManyHighBytes(20'000)), Zeros(200'000),
                                     Literal(ManyHighBytes(6'000))}},
                      RoundTripCase{"ZerosPastTheAdlerModulus",
                                    {Literal({5}), Zeros(3 * 65521 + 7), Literal({6})}},
                      RoundTripCase{
                          "ManySmallPieces", {Literal(RunsOfEveryLength()), Zeros(5000)}, 16}),
    [](const ::testing::TestParamInfo<RoundTripCase>& caseInfo) { return caseInfo.param.name; });

TEST(ZeroRunDeflaterTest, RefusedPieceIsReportedAndStopsTheWriter) {
    std::size_t sinkCalls = 0;
    ZeroRunDeflater deflater(
        [&](std::span<const uint8_t>) {
            ++sinkCalls;
            return false;
        },
        8);
    for (const uint8_t byte : EveryByteValue())
        deflater.AddByte(byte);
    EXPECT_FALSE(deflater.AddZeros(10));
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
    ASSERT_TRUE(deflater.AddZeros(1'000'000));
    ASSERT_TRUE(deflater.Finish());
    // A copy of 258 zeros is 13 bits.
    EXPECT_LT(stream.size(), 1'000'000 / 258 * 13 / 8 + 16);
}

} // namespace
} // namespace tarq
