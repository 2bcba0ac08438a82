#pragma once

// A zlib stream writer made for filtered page images, whose bytes are mostly long runs of
// zeros (blank paper under blank paper) with short stretches of text edges between them. It
// writes one deflate block with the fixed codes: each non-zero byte as a literal, each run of
// zeros as one zero followed by copies of the byte before. That is far cheaper than a general
// match search and Huffman tree per block, and a run of any length costs a few codes. Stays
// byte-for-byte a valid zlib stream (header, one final block, Adler-32 of the data).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace tarq {

class ZeroRunDeflater {
public:
    // Receives the compressed stream in pieces of about `batchBytes`; false stops the writer.
    using Sink = std::function<bool(std::span<const uint8_t>)>;

    ZeroRunDeflater(Sink sink, std::size_t batchBytes);

    // Each returns false once the sink has refused a piece; nothing more is written then.
    bool Add(std::span<const uint8_t> data);
    bool AddZeros(std::size_t count);
    // Ends the stream and hands the rest to the sink.
    bool Finish();

private:
    void WriteLiteral(uint8_t byte);
    void WritePendingZeros();
    void PutBits(uint32_t bits, int count);
    void PutByte(uint8_t byte);
    void Drain();
    void AdlerAddByte(uint8_t byte);
    void AdlerAddZeros(std::size_t count);
    void AdlerReduce();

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
