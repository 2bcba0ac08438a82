#pragma once

// A zlib stream writer made for filtered page images, whose bytes are mostly long runs of
// zeros (blank paper under blank paper) with short stretches of text edges between them. It
// writes one deflate block with the fixed codes: each non-zero byte as a literal, each run of
// zeros as one zero followed by copies of the byte before. That is far cheaper than a general
// match search and Huffman tree per block, and a run of any length costs a few codes. Stays
// byte-for-byte a valid zlib stream (header, one final block, Adler-32 of the data).

#include <array>
#include <cstddef>
#include <cstdint>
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

    // Receives the compressed stream in pieces of about `batchBytes`; false stops the writer.
    using Sink = std::function<bool(std::span<const uint8_t>)>;

    ZeroRunDeflater(Sink sink, std::size_t batchBytes);

    // False once the sink has refused a piece; nothing more is written then.
    bool AddZeros(std::size_t count) {
        pendingZeros_ += count;
        return !failed_;
    }
    // One byte, inline: callers make the bytes as they go. Zeros are only counted here.
    void AddByte(uint8_t byte) {
        if (byte == 0) {
            ++pendingZeros_;
            return;
        }
        WritePendingZeros();
        WriteLiteral(byte);
    }
    // Ends the stream and hands the rest to the sink.
    bool Finish();
    // True once the sink has refused a piece.
    bool Failed() const { return failed_; }

private:
    static const std::array<Code, 256> kLiterals;

    void WriteLiteral(uint8_t byte) {
        AdlerAddByte(byte);
        PutBits(kLiterals[byte].bits, kLiterals[byte].length);
    }
    void WritePendingZeros() {
        if (pendingZeros_ > 0)
            WriteZeroRun();
    }
    void WriteZeroRun();
    // Whole 32-bit words go out as soon as they are complete; codes are at most 18 bits, so
    // the 64-bit buffer never overflows.
    void PutBits(uint32_t bits, int count) {
        bits_ |= static_cast<uint64_t>(bits) << bitCount_;
        bitCount_ += count;
        if (bitCount_ >= 32)
            PutWord();
    }
    void PutWord();
    void PutByte(uint8_t byte);
    void Drain();
    void AdlerAddByte(uint8_t byte) {
        adlerLow_ += byte;
        adlerHigh_ += adlerLow_;
        if (++adlerUnreduced_ == kAdlerBytesBetweenReductions)
            AdlerReduce();
    }
    void AdlerAddZeros(std::size_t count);
    void AdlerReduce();

    // The most bytes added before the Adler-32 sums could overflow 32 bits.
    static constexpr uint32_t kAdlerBytesBetweenReductions = 5552;

    Sink sink_;
    std::size_t batchBytes_;
    std::vector<uint8_t> out_;
    std::size_t used_ = 0;
    uint64_t bits_ = 0;
    int bitCount_ = 0;
    std::size_t pendingZeros_ = 0;
    uint32_t adlerLow_ = 1;
    uint32_t adlerHigh_ = 0;
    uint32_t adlerUnreduced_ = 0;
    bool failed_ = false;
};

} // namespace tarq
