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

    // Adds bytes to the stream; defined below.
    class Writer;

    ZeroRunDeflater(Sink sink, std::size_t batchBytes);
    ZeroRunDeflater(const ZeroRunDeflater&) = delete;
    ZeroRunDeflater& operator=(const ZeroRunDeflater&) = delete;

    // Ends the stream and hands the rest to the sink; no writer may be open.
    bool Finish();
    // True once the sink has refused a piece; nothing more is written then.
    bool Failed() const { return failed_; }

private:
    // The bits not yet stored and where the next byte goes.
    struct BitCursor {
        uint64_t bits = 0;
        int count = 0;
        std::size_t used = 0;

        // Adds up to 56 bits. The whole bytes among the bits held go out at once, as one
        // 8-byte store whatever their number (the buffer keeps 8 bytes to spare for it), so
        // fewer than 8 bits stay held and no branch depends on the codes' lengths.
        void Put(uint64_t newBits, int newCount, uint8_t* out) {
            bits |= newBits << count;
            count += newCount;
            StoreLittleEndian(bits, out + used);
            const unsigned wholeBytes = static_cast<unsigned>(count) / 8;
            used += wholeBytes;
            bits >>= 8 * wholeBytes; // at most 63 bits were held: never all 64
            count %= 8;
        }
    };

    // The two Adler-32 sums, kept in 64 bits and reduced after this many literals: far below
    // the point where they could overflow, with at most one run of zeros between two literals.
    struct AdlerSums {
        static constexpr uint32_t kBytesBetweenReductions = 1 << 16;
        static constexpr uint32_t kModulus = 65521;

        uint64_t low = 1;
        uint64_t high = 0;
        uint32_t unreduced = 0;

        void Add(uint8_t byte) {
            low += byte;
            high += low;
        }
        void Counted(uint32_t bytes) {
            unreduced += bytes;
            if (unreduced >= kBytesBetweenReductions)
                Reduce();
        }
        // Zeros leave the low sum as it is and add it to the high sum once per zero.
        void AddZeros(std::size_t count) { high += (count % kModulus) * low; }
        // The same for fewer zeros than the modulus, which need no reduction first.
        void AddFewZeros(std::size_t count) { high += count * low; }
        void Reduce() {
            low %= kModulus;
            high %= kModulus;
            unreduced = 0;
        }
    };

    // What a writer takes from the deflater and gives back.
    struct State {
        BitCursor cursor;
        AdlerSums adler;
        std::size_t pendingZeros = 0;
    };

    static constexpr std::size_t kLongestCopy = 258;
    // In bits: a literal, the codes of a run of zeros in kZeroRuns, the most one write takes.
    static constexpr int kLongestLiteralCode = 9;
    static constexpr int kLongestZeroRunCode = 8 + 18;
    static constexpr int kMostBitsPut = 56;

    static const std::array<Code, 256> kLiterals;
    // The codes of `n` zeros (`n` up to a longest copy): zeros when too few for a copy, else
    // one zero and a copy of it; nothing for none.
    static const std::array<Code, kLongestCopy + 1> kZeroRuns;
    static const Code kLongest;
    static const uint64_t kFourLongest; // four longest copies in a row, 52 bits

    static void StoreLittleEndian(uint64_t value, uint8_t* out) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(out, &value, sizeof value);
        } else {
            for (int i = 0; i < 8; ++i)
                out[i] = static_cast<uint8_t>(value >> (8 * i));
        }
    }

    // Hands the whole batches among the `used` bytes to the sink; answers the bytes left.
    std::size_t Drain(std::size_t used);

    Sink sink_;
    std::size_t batchBytes_;
    std::vector<uint8_t> out_;
    State state_;
    bool failed_ = false;
};

// A writer holds the stream's state in members of its own, which the compiler keeps in
// registers while the writer is a local of the loop adding the bytes: members of the deflater
// would be read again after every store into the output, which may alias them. The state goes
// back to the deflater when the writer ends; one writer at a time.
class ZeroRunDeflater::Writer {
public:
    explicit Writer(ZeroRunDeflater& deflater)
        : deflater_(deflater), out_(deflater.out_.data()), batchBytes_(deflater.batchBytes_),
          state_(deflater.state_) {}
    ~Writer() { deflater_.state_ = state_; }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Zeros are only counted here, so a run given over several calls still costs one run.
    void AddZeros(std::size_t count) { state_.pendingZeros += count; }
    // The low `count` bytes of `bytes` (at most four, lowest first), each as a literal: zeros
    // too, since a zero among other bytes costs as much as any of them. Callers add a pixel's
    // channels at a time; no branch depends on the bytes.
    void AddLiterals(uint32_t bytes, int count) {
        // The zeros before them: a run shorter than a longest copy (the usual gap between two
        // text edges, or none at all) is one entry of the table, written with the literals.
        if (state_.pendingZeros > kLongestCopy)
            WriteZeroRun();
        const Code zeros = kZeroRuns[state_.pendingZeros];
        state_.adler.AddFewZeros(state_.pendingZeros);
        state_.pendingZeros = 0;
        uint64_t codes = zeros.bits;
        int length = zeros.length;
        if (kLongestZeroRunCode + count * kLongestLiteralCode > kMostBitsPut) {
            PutBits(codes, length);
            codes = 0;
            length = 0;
        }
        for (int i = 0; i < count; ++i) {
            const uint8_t byte = static_cast<uint8_t>(bytes >> (8 * i));
            state_.adler.Add(byte);
            codes |= static_cast<uint64_t>(kLiterals[byte].bits) << length;
            length += kLiterals[byte].length;
        }
        state_.adler.Counted(static_cast<uint32_t>(count));
        PutBits(codes, length);
    }
    // True once the sink has refused a piece.
    bool Failed() const { return deflater_.failed_; }

private:
    friend class ZeroRunDeflater; // the header and the end of the stream go through a writer

    void WritePendingZeros() {
        if (state_.pendingZeros > 0)
            WriteZeroRun();
    }
    // Zeros are held back until the run ends, so a run split over several calls (a blank row
    // after the zeros ending the row before) still costs one literal and a few copies.
    void WriteZeroRun() {
        state_.adler.AddZeros(state_.pendingZeros);
        // One zero of its own, since a copy repeats the byte before; the zeros past whole
        // longest copies follow it in the same write, as copies of zeros may come in any order.
        const std::size_t afterFirst = state_.pendingZeros - 1;
        state_.pendingZeros = 0;
        const Code start = kZeroRuns[afterFirst % kLongestCopy + 1];
        PutBits(start.bits, start.length);
        // A blank stretch of the page is thousands of copies: four at a time.
        std::size_t longest = afterFirst / kLongestCopy;
        for (; longest >= 4; longest -= 4)
            PutBits(kFourLongest, 4 * kLongest.length);
        for (; longest > 0; --longest)
            PutBits(kLongest.bits, kLongest.length);
    }
    void PutBits(uint64_t bits, int count) {
        state_.cursor.Put(bits, count, out_);
        if (state_.cursor.used >= batchBytes_)
            state_.cursor.used = deflater_.Drain(state_.cursor.used);
    }

    ZeroRunDeflater& deflater_;
    uint8_t* out_;
    std::size_t batchBytes_;
    State state_;
};

} // namespace tarq
