#include "lookup/part_number_table.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <numeric>

namespace tarq {

PartNumberTable::PartNumberTable(const std::vector<std::string_view>& numbers) {
    indices_.resize(numbers.size());
    std::iota(indices_.begin(), indices_.end(), std::size_t{0});
    // Equal numbers next to each other, each run in increasing index order.
    std::stable_sort(indices_.begin(), indices_.end(),
                     [&](std::size_t a, std::size_t b) { return numbers[a] < numbers[b]; });
    slots_.resize(std::bit_ceil(std::max<std::size_t>(2 * numbers.size(), 8)));
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t run = 0; run < indices_.size();) {
        const std::string_view number = numbers[indices_[run]];
        std::size_t end = run + 1;
        while (end < indices_.size() && numbers[indices_[end]] == number)
            ++end;
        Slot entry;
        entry.prefix = Prefix(number);
        entry.hash = Hash(number);
        entry.length = static_cast<std::uint32_t>(number.size());
        entry.key = static_cast<std::uint32_t>(keys_.size());
        entry.first = static_cast<std::uint32_t>(run);
        entry.count = static_cast<std::uint32_t>(end - run);
        keys_ += number;
        std::size_t slot = entry.hash & mask;
        while (slots_[slot].count != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = entry;
        run = end;
    }
}

std::span<const std::size_t> PartNumberTable::Find(std::string_view number) const {
    if (slots_.empty())
        return {};
    const std::uint32_t hash = Hash(number);
    const std::uint64_t prefix = Prefix(number);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask; slots_[slot].count != 0; slot = (slot + 1) & mask) {
        const Slot& entry = slots_[slot];
        if (entry.hash == hash && entry.prefix == prefix && entry.length == number.size() &&
            (number.size() <= sizeof prefix ||
             std::string_view(keys_).substr(entry.key, entry.length) == number))
            return std::span<const std::size_t>(indices_).subspan(entry.first, entry.count);
    }
    return {};
}

std::uint32_t PartNumberTable::Hash(std::string_view number) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(number));
}

std::uint64_t PartNumberTable::Prefix(std::string_view number) {
    std::uint64_t prefix = 0;
    std::memcpy(&prefix, number.data(), std::min(number.size(), sizeof prefix));
    return prefix;
}

} // namespace tarq
