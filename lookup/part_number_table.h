#pragma once

// Part numbers to the places of their parts, for sweeps that look up the number of every part
// element of the catalogue's listing texts. The table is flat and the numbers' text lies side
// by side, so a look-up touches a slot and its number rather than the scattered nodes and
// part records a node-based map over the parts' own strings reaches through; over millions of
// part elements that is most of what the look-ups cost.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarq {

class PartNumberTable {
public:
    PartNumberTable() = default;
    // The table of numbers[i] to i, for every i; a number may occur more than once. Fewer
    // than 2^32 numbers of together less than 4 GiB, as any parts list is.
    explicit PartNumberTable(const std::vector<std::string_view>& numbers);

    // What a look-up of one number computes before it reads the table. Computed ahead for
    // many numbers, it lets their slots be fetched (Prefetch) while earlier numbers are looked
    // up, so that the cache misses of a batch overlap rather than come one after another.
    struct Probe {
        std::uint64_t prefix = 0;
        std::uint32_t hash = 0;
    };
    static Probe ProbeOf(std::string_view number) {
        // Multiplying folds each eight-byte word of the number into the high half, which is
        // kept. Part numbers are short, so most have just the one word of the prefix.
        constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15;
        Probe probe;
        probe.prefix = PrefixOf(number);
        std::uint64_t hash = (probe.prefix ^ number.size()) * kMultiplier;
        for (std::size_t at = sizeof probe.prefix; at < number.size(); at += sizeof probe.prefix)
            hash = (hash ^ (hash >> 29) ^ PrefixOf(number.substr(at))) * kMultiplier;
        probe.hash = static_cast<std::uint32_t>(hash >> 32);
        return probe;
    }
    // Starts loading the slot where the look-up of the probe's number begins.
    void Prefetch(const Probe& probe) const {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[SlotOf(probe.hash)]);
    }

    // The indices of the numbers equal to `number`, in increasing order; empty when none.
    std::span<const std::uint32_t> Find(std::string_view number) const;
    // The same, with the number's probe already computed.
    std::span<const std::uint32_t> Find(std::string_view number, const Probe& probe) const;

private:
    // A quarter of a cache line, so that more of the table stays in the cache. A number of
    // at most eight characters that occurs once is told by its slot alone: its characters are
    // the prefix, its length is in the check, and the value is its index, so finding it reads
    // nothing but the slot. Any other number's value is its entry.
    struct Slot {
        std::uint64_t prefix = 0;
        // 0: the slot is free. Else the hash's high 24 bits, and in the low byte kEntry or
        // the length of a number told by the slot alone plus one.
        std::uint32_t check = 0;
        std::uint32_t value = 0;
    };
    static constexpr std::uint32_t kHashBits = 0xFFFFFF00;
    static constexpr std::uint32_t kEntry = 0x80;
    // A longer number, or one that occurs more than once.
    struct Entry {
        std::uint32_t key = 0; // the number's first character in keys_
        std::uint32_t length = 0;
        std::uint32_t first = 0; // its first index in indices_
        std::uint32_t count = 0;
    };

    std::size_t SlotOf(std::uint32_t hash) const { return hash & (slots_.size() - 1); }

    // The first eight characters of `text` (fewer when it is shorter, the rest zero) as one
    // little-endian word, read with whole loads: bytes copied one by one into a word and read
    // back as one stall the read until the copies are done.
    static std::uint64_t PrefixOf(std::string_view text) {
        // Byte by byte in the source, which compilers turn into one load.
        const auto load = [&](std::size_t at, std::size_t bytes) {
            std::uint64_t word = 0;
            for (std::size_t k = 0; k < bytes; ++k)
                word |= std::uint64_t{static_cast<unsigned char>(text[at + k])} << (8 * k);
            return word;
        };
        const std::size_t size = text.size();
        if (size >= 8)
            return load(0, 8);
        if (size >= 4) // two loads that overlap in the middle
            return load(0, 4) | load(size - 4, 4) << (8 * (size - 4));
        if (size == 0)
            return 0;
        return load(0, 1) | load(size / 2, 1) << (8 * (size / 2)) |
               load(size - 1, 1) << (8 * (size - 1));
    }

    std::vector<Slot> slots_; // a power of two of them, at most half taken
    std::vector<Entry> entries_;
    std::string keys_;                   // the numbers of the entries, one after another
    std::vector<std::uint32_t> indices_; // the indices of the entries' numbers
};

} // namespace tarq
