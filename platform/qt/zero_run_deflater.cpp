#include "platform/qt/zero_run_deflater.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace tarq {
namespace {

using Code = ZeroRunDeflater::Code;

constexpr std::size_t kLongestCopy = 258;
constexpr std::size_t kShortestCopy = 3;

// Huffman codes go into the stream from their most significant bit, the rest of the stream
// from the least; reversing once here lets every write be a plain shift.
constexpr uint32_t Reversed(uint32_t code, int length) {
    uint32_t reversed = 0;
    for (int i = 0; i < length; ++i)
        reversed |= ((code >> i) & 1U) << (length - 1 - i);
    return reversed;
}

// The fixed literal/length codes: 0-143 in 8 bits from 0x30, 144-255 in 9 bits from 0x190,
// 256-279 in 7 bits from 0, 280-287 in 8 bits from 0xC0.
constexpr Code FixedCode(int symbol) {
    if (symbol < 144)
        return {Reversed(0x30 + symbol, 8), 8};
    if (symbol < 256)
        return {Reversed(0x190 + symbol - 144, 9), 9};
    if (symbol < 280)
        return {Reversed(symbol - 256, 7), 7};
    return {Reversed(0xC0 + symbol - 280, 8), 8};
}

constexpr Code kEndOfBlock = FixedCode(256);

// A copy of the byte before, `length` (3-258) times: the length's code, its extra bits, and
// the distance 1, whose code is five zero bits.
constexpr std::array<Code, kLongestCopy + 1> kCopies = [] {
    constexpr int kBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    constexpr int kExtraBits[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    constexpr int kDistanceOneBits = 5;
    std::array<Code, kLongestCopy + 1> codes{};
    int index = 0;
    for (int length = static_cast<int>(kShortestCopy); length <= static_cast<int>(kLongestCopy);
         ++length) {
        // 258 has a code of its own, though the code before it could also reach it.
        while (index + 1 < 29 && length >= kBase[index + 1])
            ++index;
        const Code symbol = FixedCode(257 + index);
        const uint32_t extra = static_cast<uint32_t>(length - kBase[index]);
        codes[length] = {
            symbol.bits | extra << symbol.length,
            static_cast<uint8_t>(symbol.length + kExtraBits[index] + kDistanceOneBits)};
    }
    return codes;
}();

// `n` zeros, each a literal while too few for a copy; else one zero and n - 1 copies of it.
constexpr std::array<Code, kLongestCopy + 1> kZeroRunTable = [] {
    constexpr Code kZero = FixedCode(0);
    std::array<Code, kLongestCopy + 1> runs{};
    for (std::size_t n = 1; n <= kLongestCopy; ++n) {
        Code run = kZero;
        const auto append = [&run](Code code) {
            run.bits |= code.bits << run.length;
            run.length = static_cast<uint8_t>(run.length + code.length);
        };
        if (n - 1 >= kShortestCopy)
            append(kCopies[n - 1]);
        else
            for (std::size_t zero = 1; zero < n; ++zero)
                append(kZero);
        runs[n] = run;
    }
    return runs;
}();

} // namespace

constinit const std::array<ZeroRunDeflater::Code, 256> ZeroRunDeflater::kLiterals = [] {
    std::array<Code, 256> codes{};
    for (int byte = 0; byte < 256; ++byte)
        codes[byte] = FixedCode(byte);
    return codes;
}();

constinit const std::array<Code, ZeroRunDeflater::kLongestCopy + 1> ZeroRunDeflater::kZeroRuns =
    kZeroRunTable;

constinit const Code ZeroRunDeflater::kLongest = kCopies[kLongestCopy];

constinit const uint64_t ZeroRunDeflater::kFourLongest = [] {
    uint64_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<uint64_t>(kCopies[kLongestCopy].bits)
                << (i * kCopies[kLongestCopy].length);
    return bits;
}();

ZeroRunDeflater::ZeroRunDeflater(Sink sink, std::size_t batchBytes)
    : sink_(std::move(sink)), batchBytes_(batchBytes), out_(batchBytes + 8) {
    static_assert(std::ranges::all_of(kZeroRunTable,
                                      [](Code run) { return run.length <= kLongestZeroRunCode; }));
    // Deflate with a 32 KB window, no preset dictionary; the check bits make the pair a
    // multiple of 31. Then the block header: the last block, with the fixed codes.
    constexpr uint32_t kZlibHeader = 0x78 | 0x01 << 8;
    constexpr uint32_t kFinalFixedBlock = 0b011;
    Writer writer(*this);
    writer.PutBits(kZlibHeader, 16);
    writer.PutBits(kFinalFixedBlock, 3);
}

bool ZeroRunDeflater::Finish() {
    {
        Writer writer(*this);
        writer.WritePendingZeros();
        writer.PutBits(kEndOfBlock.bits, kEndOfBlock.length);
        BitCursor& cursor = writer.state_.cursor;
        if (cursor.count > 0) // the Adler-32 starts on a whole byte
            writer.PutBits(0, 8 - cursor.count);
        AdlerSums& adler = writer.state_.adler;
        adler.Reduce();
        const uint32_t checksum = static_cast<uint32_t>(adler.high << 16 | adler.low);
        for (int shift = 24; shift >= 0; shift -= 8) // most significant byte first
            writer.PutBits((checksum >> shift) & 0xFF, 8);
    }
    if (!failed_ && state_.cursor.used > 0)
        failed_ = !sink_(std::span<const uint8_t>(out_.data(), state_.cursor.used));
    state_.cursor.used = 0;
    return !failed_;
}

// The few bytes past the whole batches, from the last write, start the next batch.
std::size_t ZeroRunDeflater::Drain(std::size_t used) {
    std::size_t handed = 0;
    for (; used - handed >= batchBytes_; handed += batchBytes_)
        if (!failed_)
            failed_ = !sink_(std::span<const uint8_t>(out_.data() + handed, batchBytes_));
    std::memmove(out_.data(), out_.data() + handed, used - handed);
    return used - handed;
}

} // namespace tarq
