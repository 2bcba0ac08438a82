#include "catalogue/parts_list.h"

#include <algorithm>
#include <functional>
#include <utility>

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

} // namespace

PartsList::Builder::Builder(PartsList& list) : list_(list) {
    Parts listed = std::move(list_.parts_);
    list_.parts_.clear();
    list_.numbers_.clear();
    for (Part& part : listed) {
        Append(std::move(part));
        TakeSlot(count_ - 1);
    }
}

PartsList::Builder::~Builder() {
    list_.SetParts(Sorted());
}

bool PartsList::Builder::Insert(const Part& part) {
    Append(part);
    if (TakeSlot(count_ - 1))
        return true;
    chunks_.back().pop_back();
    --count_;
    return false;
}

void PartsList::Builder::Append(Part part) {
    if ((count_ & (kChunkSize - 1)) == 0 && chunks_.size() == count_ >> kChunkShift)
        chunks_.emplace_back().reserve(kChunkSize);
    chunks_[count_ >> kChunkShift].push_back(std::move(part));
    ++count_;
}

// The entries taken, whose keys all differ, in PartOrder: the compact keys are sorted, then
// each entry is moved once into its place in the new array. Every move reads an entry whose
// place is already known, so the reads do not wait for one another.
PartsList::Parts PartsList::Builder::Sorted() {
    std::vector<SortKey> keys;
    keys.reserve(count_);
    for (std::uint32_t index = 0; index < count_; ++index)
        keys.push_back({Taken(index).mgNumber, Taken(index).generic, index});
    // PartOrder, with the numbers taken from the keys.
    std::sort(keys.begin(), keys.end(), [this](const SortKey& a, const SortKey& b) {
        if (a.mgNumber != b.mgNumber)
            return a.mgNumber < b.mgNumber;
        if (a.generic != 0)
            return a.generic < b.generic;
        return PartOrder{}(Taken(a.index), Taken(b.index));
    });
    Parts sorted;
    sorted.reserve(count_);
    for (const SortKey& key : keys)
        sorted.push_back(std::move(Taken(key.index)));
    return sorted;
}

// Enters entry `index` into the slots; false when an entry with its key is there already.
bool PartsList::Builder::TakeSlot(std::uint32_t index) {
    if (static_cast<std::size_t>(count_) * 2 > slots_.size())
        Grow();
    const Part& part = Taken(index);
    const std::size_t hash = KeyHash(part);
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        Slot& taken = slots_[slot];
        if (taken.entry == 0) {
            taken = {index + 1, tag, static_cast<std::uint32_t>(hash)};
            return true;
        }
        if (taken.tag == tag && SameKey(Taken(taken.entry - 1), part))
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

std::uint64_t PartsList::NumberKeyOf(const Part& part) {
    constexpr std::uint32_t kSign = 0x80000000U;
    return (std::uint64_t{static_cast<std::uint32_t>(part.mgNumber) ^ kSign} << 32) |
           (static_cast<std::uint32_t>(part.generic) ^ kSign);
}

void PartsList::SetParts(Parts sorted) {
    parts_ = std::move(sorted);
    numbers_.clear();
    numbers_.reserve(parts_.size());
    for (const Part& part : parts_)
        numbers_.push_back(NumberKeyOf(part));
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
