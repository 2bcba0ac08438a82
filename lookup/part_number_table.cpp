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
        return a < b;
    });
    slots_.resize(std::bit_ceil(std::max<std::size_t>(2 * numbers.size(), 8)));
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t run = 0; run < order.size();) {
        const std::string_view number = numbers[order[run]];
        std::size_t end = run + 1;
        while (end < order.size() && numbers[order[end]] == number)
            ++end;
        const Probe probe = ProbeOf(number);
        Slot entry;
        entry.prefix = probe.prefix;
        entry.hash = probe.hash;
        entry.length = static_cast<std::uint32_t>(number.size());
        entry.key = static_cast<std::uint32_t>(keys_.size());
        entry.count = static_cast<std::uint32_t>(end - run);
        entry.first = order[run];
        if (entry.count > 1) {
            entry.first = indices_.size();
            indices_.insert(indices_.end(), order.begin() + static_cast<std::ptrdiff_t>(run),
                            order.begin() + static_cast<std::ptrdiff_t>(end));
        }
        keys_ += number;
        std::size_t slot = entry.hash & mask;
        while (slots_[slot].count != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = entry;
        run = end;
    }
}

std::span<const std::size_t> PartNumberTable::Find(std::string_view number) const {
    return Find(number, ProbeOf(number));
}

std::span<const std::size_t> PartNumberTable::Find(std::string_view number,
                                                   const Probe& probe) const {
    if (slots_.empty())
        return {};
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = SlotOf(probe.hash); slots_[slot].count != 0; slot = (slot + 1) & mask) {
        const Slot& entry = slots_[slot];
        if (entry.hash != probe.hash || entry.prefix != probe.prefix ||
            entry.length != number.size() ||
            (number.size() > sizeof probe.prefix &&
             std::string_view(keys_).substr(entry.key, entry.length) != number))
            continue;
        if (entry.count == 1)
            return {&entry.first, 1};
        return std::span<const std::size_t>(indices_).subspan(entry.first, entry.count);
    }
    return {};
}

} // namespace tarq
