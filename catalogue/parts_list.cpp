#include "catalogue/parts_list.h"

#include <algorithm>
#include <functional>

namespace tarq {
namespace {

// The parts with the same key under PartOrder hash alike: a generic entry by its code, an
// ordinary part by its number and part-number text.
std::size_t KeyHash(const Part& part) {
    constexpr std::size_t kMix = 0x9e3779b97f4a7c15ULL;
    if (part.generic != 0)
        return static_cast<std::size_t>(static_cast<std::uint32_t>(part.generic)) * kMix;
    return std::hash<std::string_view>{}(part.MG) ^
           static_cast<std::size_t>(static_cast<std::uint32_t>(part.mgNumber)) * kMix;
}

bool SameKey(const Part& a, const Part& b) {
    const PartOrder before;
    return !before(a, b) && !before(b, a);
}

// What the sort compares: the numbers of each entry beside it, so that only entries of the
// same number reach their part-number texts.
struct SortKey {
    std::int32_t mgNumber;
    std::int32_t generic;
    std::uint32_t index;
};

// Sorts `parts`, whose keys all differ, into PartOrder: the compact keys are sorted, then
// the entries are moved once into their places in a new array. Every move reads an entry
// whose place is already known, so the reads do not wait for one another.
void SortParts(std::vector<Part>& parts) {
    std::vector<SortKey> keys;
    keys.reserve(parts.size());
    for (std::uint32_t index = 0; index < parts.size(); ++index)
        keys.push_back({parts[index].mgNumber, parts[index].generic, index});
    // PartOrder, with the numbers taken from the keys.
    std::sort(keys.begin(), keys.end(), [&parts](const SortKey& a, const SortKey& b) {
        if (a.mgNumber != b.mgNumber)
            return a.mgNumber < b.mgNumber;
        if (a.generic != 0)
            return a.generic < b.generic;
        return PartOrder{}(parts[a.index], parts[b.index]);
    });
    std::vector<Part> sorted;
    sorted.reserve(parts.size());
    for (const SortKey& key : keys)
        sorted.push_back(std::move(parts[key.index]));
    parts = std::move(sorted);
}

} // namespace

PartsList::Builder::Builder(PartsList& list) : list_(list), parts_(std::move(list.parts_)) {
    list_.parts_.clear();
    for (std::uint32_t index = 0; index < parts_.size(); ++index)
        TakeSlot(index);
}

PartsList::Builder::~Builder() {
    SortParts(parts_);
    list_.parts_ = std::move(parts_);
}

bool PartsList::Builder::Insert(const Part& part) {
    parts_.push_back(part);
    if (TakeSlot(static_cast<std::uint32_t>(parts_.size() - 1)))
        return true;
    parts_.pop_back();
    return false;
}

// Enters parts_[index] into the slots; false when an entry with its key is there already.
bool PartsList::Builder::TakeSlot(std::uint32_t index) {
    if (parts_.size() * 2 > slots_.size())
        Grow();
    const Part& part = parts_[index];
    const std::size_t hash = KeyHash(part);
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        Slot& taken = slots_[slot];
        if (taken.entry == 0) {
            taken = {index + 1, tag, static_cast<std::uint32_t>(hash)};
            return true;
        }
        if (taken.tag == tag && SameKey(parts_[taken.entry - 1], part))
            return false;
    }
}

// Doubles the slots (at least 1024) and enters again every entry already placed, by the
// hash kept beside it.
void PartsList::Builder::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(1024, old.size() * 2), Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& taken : old) {
        if (taken.entry == 0)
            continue;
        std::size_t slot = taken.low & mask;
        while (slots_[slot].entry != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = taken;
    }
}

PartsList::const_iterator PartsList::Find(const Part& key) const {
    // Every entry has a number or a generic code. A key with neither would be compared with
    // the generic entries by its text, which is not the order of the list, and could land on
    // one of them.
    if (key.mgNumber == 0 && key.generic == 0)
        return parts_.end();
    const PartOrder before;
    const auto found = std::lower_bound(parts_.begin(), parts_.end(), key, before);
    if (found == parts_.end() || before(key, *found))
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
