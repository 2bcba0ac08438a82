#include "catalogue/parts_list.h"

#include <algorithm>
#include <array>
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

} // namespace

// Sorts by key one byte at a time from the lowest (stable, so equal keys keep the order they
// were taken in); a byte that is the same in every key needs no pass.
void PartsList::Builder::SortByKey(std::vector<KeyedEntry>& entries) {
    if (entries.size() < 2)
        return;
    std::uint64_t varying = 0;
    for (const KeyedEntry& entry : entries)
        varying |= entry.key ^ entries.front().key;
    std::vector<KeyedEntry> scratch(entries.size());
    for (int shift = 0; shift < 64; shift += 8) {
        if (((varying >> shift) & 0xFF) == 0)
            continue;
        std::array<std::uint32_t, 256> count{};
        for (const KeyedEntry& entry : entries)
            ++count[(entry.key >> shift) & 0xFF];
        std::uint32_t next = 0;
        for (std::uint32_t& bucket : count)
            next += std::exchange(bucket, next);
        for (const KeyedEntry& entry : entries)
            scratch[count[(entry.key >> shift) & 0xFF]++] = entry;
        entries.swap(scratch);
    }
}

PartsList::Builder::Builder(PartsList& list, Duplicates duplicates)
    : list_(list), duplicates_(duplicates) {
    Parts listed = std::move(list_.parts_);
    list_.parts_.clear();
    list_.numbers_.clear();
    for (Part& part : listed) {
        Fresh() = std::move(part);
        Take();
    }
    listed_ = count_;
}

PartsList::Builder::~Builder() {
    Finish();
}

bool PartsList::Builder::Insert(const Part& part) {
    Fresh() = part;
    return Take();
}

Part& PartsList::Builder::Fresh() {
    DropUntaken();
    if ((count_ & (kChunkSize - 1)) == 0 && chunks_.size() == count_ >> kChunkShift)
        chunks_.emplace_back().reserve(kChunkSize);
    fresh_ = true;
    return chunks_[count_ >> kChunkShift].emplace_back();
}

bool PartsList::Builder::Take() {
    fresh_ = false;
    ++count_;
    if (duplicates_ == Duplicates::kRefuseAsTaken && !TakeSlot(count_ - 1)) {
        --count_;
        fresh_ = true;
        return false;
    }
    const std::uint64_t key = NumberKeyOf(Taken(count_ - 1));
    // Entries of different numbers compare by the number keys alone.
    if (inOrder_ && !keys_.empty())
        inOrder_ = keys_.back() < key ||
                   (keys_.back() == key && PartOrder{}(Taken(count_ - 2), Taken(count_ - 1)));
    keys_.push_back(key);
    return true;
}

const Part* PartsList::Builder::LastRead() const {
    if (fresh_)
        return &Taken(count_);
    return count_ > listed_ ? &Taken(count_ - 1) : nullptr;
}

void PartsList::Builder::DropUntaken() {
    if (!fresh_)
        return;
    chunks_[count_ >> kChunkShift].pop_back();
    fresh_ = false;
}

bool PartsList::Builder::Finish() {
    if (finished_)
        return true;
    finished_ = true;
    DropUntaken();
    std::vector<KeyedEntry> entries;
    if (!SortedEntries(entries)) {
        // Two entries share a key: the list gets back what it held before.
        Parts listed;
        listed.reserve(listed_);
        for (std::uint32_t index = 0; index < listed_; ++index)
            listed.push_back(std::move(Taken(index)));
        keys_.resize(listed_);
        list_.SetParts(std::move(listed), std::move(keys_));
        return false;
    }
    Parts sorted;
    sorted.reserve(count_);
    if (entries.empty()) {
        for (std::uint32_t index = 0; index < count_; ++index)
            sorted.push_back(std::move(Taken(index)));
        list_.SetParts(std::move(sorted), std::move(keys_));
        return true;
    }
    // Every move reads an entry whose place is already known, so the reads do not wait for
    // one another.
    for (std::size_t place = 0; place < entries.size(); ++place) {
        sorted.push_back(std::move(Taken(entries[place].index)));
        keys_[place] = entries[place].key;
    }
    list_.SetParts(std::move(sorted), std::move(keys_));
    return true;
}

// The entries taken in PartOrder, as their keys and indices; left empty when they were taken
// in that order already. False when two of them share a key. The number keys order as
// PartOrder does up to the part-number text, so only entries of one number are compared by
// their text.
bool PartsList::Builder::SortedEntries(std::vector<KeyedEntry>& entries) {
    if (inOrder_)
        return true;
    entries.reserve(count_);
    for (std::uint32_t index = 0; index < count_; ++index)
        entries.push_back({keys_[index], index});
    SortByKey(entries);
    const PartOrder before;
    const auto byText = [&](const KeyedEntry& a, const KeyedEntry& b) {
        return before(Taken(a.index), Taken(b.index));
    };
    for (auto run = entries.begin(); run != entries.end();) {
        auto runEnd = run + 1;
        while (runEnd != entries.end() && runEnd->key == run->key)
            ++runEnd;
        if (runEnd - run > 1) {
            std::sort(run, runEnd, byText);
            for (auto entry = run + 1; entry != runEnd; ++entry) {
                if (!byText(*(entry - 1), *entry))
                    return false;
            }
        }
        run = runEnd;
    }
    return true;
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
