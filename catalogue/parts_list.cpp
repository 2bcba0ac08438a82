#include "catalogue/parts_list.h"

#include <algorithm>
#include <utility>

namespace tarq {

std::uint64_t PartsList::NumberKeyOf(const Part& part) {
    return NumberKeyOf(part.mgNumber, part.generic);
}

std::uint64_t PartsList::NumberKeyOf(std::int32_t mgNumber, std::int32_t generic) {
    constexpr std::uint32_t kSign = 0x80000000U;
    return (std::uint64_t{static_cast<std::uint32_t>(mgNumber) ^ kSign} << 32) |
           (static_cast<std::uint32_t>(generic) ^ kSign);
}

void PartsList::SetParts(Parts sorted, std::vector<std::uint64_t> numbers) {
    parts_ = std::move(sorted);
    numbers_ = std::move(numbers);
}

PartsList::const_iterator PartsList::Find(const Part& key) const {
    // Every entry has a number or a generic code. A key with neither would be compared with
    // the generic entries by its text, which is not the order of the list, and could land on
    // one of them.
    if (key.mgNumber == 0 && key.generic == 0)
        return parts_.end();
    // The entries of the key's number (and code), then among them the one of its text: the
    // list orders entries of one number by their text, and generic codes are unique.
    const auto [low, high] = std::equal_range(numbers_.begin(), numbers_.end(), NumberKeyOf(key));
    const auto first = parts_.begin() + (low - numbers_.begin());
    const auto last = parts_.begin() + (high - numbers_.begin());
    const PartOrder before;
    const auto found = std::lower_bound(first, last, key, before);
    if (found == last || before(key, *found))
        return parts_.end();
    return found;
}

PartsList::const_iterator PartsList::FindNumber(std::string_view partNumber) const {
    return Find(Part::NumberKey(partNumber));
}

PartsList::const_iterator PartsList::FindGeneric(std::int32_t code) const {
    return Find(Part::GenericKey(code));
}

} // namespace tarq
