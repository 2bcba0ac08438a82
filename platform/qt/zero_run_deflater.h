#pragma once

// A zlib stream writer made for filtered page images, whose bytes are mostly long runs of
// zeros (blank paper under blank paper) with short stretches of text edges between them. It
// writes one deflate block with the fixed codes: the caller hands over runs of zeros by their
// count and every other byte as a literal; each run of zeros goes out as one zero followed by
// copies of the byte before. That is far cheaper than a general match search and Huffman tree
// per block, and a run of any length costs a few codes. Stays byte-for-byte a valid zlib
// stream (header, one final block, Adler-32 of the data).

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <vector>

namespace tarq {

class ZeroRunDeflater {
public:
    // A code of the fixed alphabet, its bits already in stream order.
    struct Code {
        uint32_t bits = 0;
        uint8_t length = 0;
    };

    // Receives the compressed stream in pieces of `batchBytes` (the last may be shorter);
    // false stops the writer. `batchBytes` is at least 1.
    using Sink = std::function<bool(std::span<const uint8_t>)>;

    ZeroRunDeflater(Sink sink, std::size_t batchBytes);

    // Zeros are only counted here, so a run given over several calls still costs one run.
    // False once the sink has refused a piece; nothing more is written then.
    bool AddZeros(std::size_t count) {
        pendingZeros_ += count;
        return !failed_;
    }
    // The low `count` bytes of `bytes` (at most four, lowest first), each as a literal: zeros
    // too, since a zero among other bytes costs as much as any of them. Inline and without a
    // branch on the bytes: callers add a pixel's channels at a time.
    void AddLiterals(uint32_t bytes, int count) {
        WritePendingZeros();
        uint64_t codes = 0;
        int length = 0;
        for (int i = 0; i < count; ++i) {
            const uint8_t byte = static_cast<uint8_t>(bytes >> (8 * i));
            adlerLow_ += byte;
            adlerHigh_ += adlerLow_;
            codes |= static_cast<uint64_t>(kLiterals[byte].bits) << length;
            length += kLiterals[byte].length;
        }
        adlerUnreduced_ += static_cast<uint32_t>(count);
        if (adlerUnreduced_ >= kAdlerBytesBetweenReductions)
            AdlerReduce();
        PutBits(codes, length);
    }
    // Ends the stream and hands the rest to the sink.
    bool Finish();
    // True once the sink has refused a piece.
    bool Failed() const { return failed_; }

private:
    static const std::array<Code, 256> kLiterals;

    void WritePendingZeros() {
        if (pendingZeros_ > 0)
            WriteZeroRun();
    }
    void WriteZeroRun();
    // Adds up to 56 bits. The whole bytes among the bits held go out at once, as one 8-byte
    // store whatever their number (the buffer keeps 8 bytes to spare for it), so fewer than
    // 8 bits stay held and no branch depends on the codes' lengths.
    void PutBits(uint64_t bits, int count) {
        bits_ |= bits << bitCount_;
        bitCount_ += count;
        StoreLittleEndian(bits_, out_.data() + used_);
        const int wholeBytes = bitCount_ / 8;
        used_ += static_cast<std::size_t>(wholeBytes);
        bits_ >>= 8 * wholeBytes; // at most 63 bits were held: never all 64
        bitCount_ %= 8;
        if (used_ >= batchBytes_)
            Drain();
    }
    static void StoreLittleEndian(uint64_t value, uint8_t* out) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(out, &value, sizeof value);
        } else {
            for (int i = 0; i < 8; ++i)
                out[i] = static_cast<uint8_t>(value >> (8 * i));
        }
    }
    void Drain();
    void AdlerAddZeros(std::size_t count);
    void AdlerReduce();

    // Both sums are kept in 64 bits and reduced after this many literals: far below the
    // point where they could overflow, with at most one run of zeros between two literals.
    static constexpr uint32_t kAdlerBytesBetweenReductions = 1 << 16;

    Sink sink_;
    std::size_t batchBytes_;
    std::vector<uint8_t> out_;
    std::size_t used_ = 0;
    uint64_t bits_ = 0;
    int bitCount_ = 0;
    std::size_t pendingZeros_ = 0;
    uint64_t adlerLow_ = 1;
    uint64_t adlerHigh_ = 0;
    uint32_t adlerUnreduced_ = 0;
    bool failed_ = false;
};

} // namespace tarq
