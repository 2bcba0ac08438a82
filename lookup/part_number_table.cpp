/*
 * Builds and searches an open-addressing hash table from part numbers to their indices. The
 * constructor sorts equal numbers into runs and stores one slot per run, either complete in itself
 * or pointing to an entry that locates the text in keys_ and the indices in indices_. Find walks
 * the same slot sequence as the constructor did, so both must use the same hash, start slot and
 * step.
 */
#include "lookup/part_number_table.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>

namespace tarq {

PartNumberTable::PartNumberTable(const std::vector<std::string_view>& numbers) {
    std::vector<std::uint32_t> hashes(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        hashes[i] = ProbeOf(numbers[i]).hash;
    std::vector<std::size_t> order(numbers.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Equal numbers next to each other, each run in increasing index order. Sorted by hash
    // first, most comparisons are of two integers rather than two texts.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (hashes[a] != hashes[b])
            return hashes[a] < hashes[b];
        if (numbers[a] != numbers[b])
            return numbers[a] < numbers[b];
        // std::sort is not stable, so the index breaks ties; Find's promise of increasing indices
        // rests on this.
        return a < b;
    });
    // Five numbers ask for 10 slots and get 16. With at least half the slots free, the probing
    // loops here and in Find always reach a free one and end.
    slots_.resize(std::bit_ceil(std::max<std::size_t>(2 * numbers.size(), 8)));
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t run = 0; run < order.size();) {
        const std::string_view number = numbers[order[run]];
        std::size_t end = run + 1;
        while (end < order.size() && numbers[order[end]] == number)
            ++end;
        const Probe probe = ProbeOf(number);
        Slot filled;
        filled.prefix = probe.prefix;
        if (number.size() <= sizeof filled.prefix && end - run == 1) {
            // The length plus one is 1 to 9, so it never looks like kEntry, and even an empty
            // number with a zero hash leaves the check nonzero, which marks the slot as taken.
            filled.check = (probe.hash & kHashBits) | static_cast<std::uint32_t>(number.size() + 1);
            filled.value = static_cast<std::uint32_t>(order[run]);
        } else {
            filled.check = (probe.hash & kHashBits) | kEntry;
            filled.value = static_cast<std::uint32_t>(entries_.size());
            entries_.push_back({static_cast<std::uint32_t>(keys_.size()),
                                static_cast<std::uint32_t>(number.size()),
                                static_cast<std::uint32_t>(indices_.size()),
                                static_cast<std::uint32_t>(end - run)});
            keys_ += number;
            for (std::size_t k = run; k < end; ++k)
                indices_.push_back(static_cast<std::uint32_t>(order[k]));
        }
        // Runs hold distinct numbers, so a taken slot belongs to another number and the search for
        // a free one moves on, wrapping at the end.
        std::size_t slot = SlotOf(probe.hash);
        while (slots_[slot].check != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = filled;
        run = end;
    }
}

std::span<const std::uint32_t> PartNumberTable::Find(std::string_view number) const {
    return Find(number, ProbeOf(number));
}

std::span<const std::uint32_t> PartNumberTable::Find(std::string_view number,
                                                     const Probe& probe) const {
    // A default-constructed table has no slots, and the mask below would wrap.
    if (slots_.empty())
        return {};
    const std::size_t mask = slots_.size() - 1;
    const std::uint32_t hashBits = probe.hash & kHashBits;
    const bool short_ = number.size() <= sizeof probe.prefix;
    for (std::size_t slot = SlotOf(probe.hash); slots_[slot].check != 0; slot = (slot + 1) & mask) {
        const Slot& candidate = slots_[slot];
        if ((candidate.check & kHashBits) != hashBits || candidate.prefix != probe.prefix)
            continue;
        const std::uint32_t kind = candidate.check & ~kHashBits;
        if (kind != kEntry) {
            // The prefix is padded with zeros, so the length is needed as well to prove two short
            // numbers equal. The span returned points into the slot itself.
            if (short_ && kind == number.size() + 1)
                return {&candidate.value, 1};
            continue;
        }
        const Entry& entry = entries_[candidate.value];
        // For a short number the prefix and length have settled equality; only longer ones need
        // their text compared.
        if (entry.length != number.size() ||
            (!short_ && std::string_view(keys_).substr(entry.key, entry.length) != number))
            continue;
        return std::span<const std::uint32_t>(indices_).subspan(entry.first, entry.count);
    }
    return {};
}

} // namespace tarq
