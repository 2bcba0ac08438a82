// Building the parts list: entries taken in the order read, then sorted once.
#include "catalogue/parts_list.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace tarq {
namespace {

// The first of the texts an entry keeps, in the order of Entry::lengths.
constexpr std::size_t kMG = 0;

// The parts with the same key under PartOrder hash alike: a generic entry by its code, an
// ordinary part by its number and part-number text.
std::size_t KeyHash(const PartKey& key) {
    constexpr std::size_t kMix = 0x9e3779b97f4a7c15ULL;
    if (key.generic != 0)
        return static_cast<std::size_t>(static_cast<std::uint32_t>(key.generic)) * kMix;
    return std::hash<std::string_view>{}(key.MG) ^
           static_cast<std::size_t>(static_cast<std::uint32_t>(key.mgNumber)) * kMix;
}

bool SameKey(const PartKey& a, const PartKey& b) {
    return !KeyBefore(a, b) && !KeyBefore(b, a);
}

} // namespace

PartsList::Builder::Builder(PartsList& list, Duplicates duplicates)
    : list_(list), duplicates_(duplicates) {
    keys_ = std::move(list_.numbers_);
    for (const Part& part : list_.parts_) {
        Append(FieldsOf(part));
        if (duplicates_ == Duplicates::kRefuseAsTaken)
            TakeSlot(static_cast<std::uint32_t>(entries_.size() - 1));
    }
    listed_ = static_cast<std::uint32_t>(entries_.size());
    list_.parts_.clear();
    list_.numbers_.clear();
}

PartsList::Builder::~Builder() {
    Finish();
}

bool PartsList::Builder::Insert(const Part& part) {
    Fresh() = part;
    return Take();
}

Part& PartsList::Builder::Fresh() {
    fresh_.Clear();
    readAny_ = true;
    pending_ = true;
    lastTakenAsFields_ = false;
    return fresh_;
}

bool PartsList::Builder::Take() {
    pending_ = false;
    return TakeAppended(FieldsOf(fresh_));
}

bool PartsList::Builder::Take(const Fields& fields) {
    readAny_ = true;
    pending_ = false;
    lastTakenAsFields_ = TakeAppended(fields);
    if (!lastTakenAsFields_) {
        // The refused part stays readable as the one read last.
        fresh_.Clear();
        fresh_.MG.assign(fields.MG);
    }
    return lastTakenAsFields_;
}

// Appends an entry for `fields` and takes it; false (and the entry dropped) when it is
// refused.
bool PartsList::Builder::TakeAppended(const Fields& fields) {
    Append(fields);
    const auto index = static_cast<std::uint32_t>(entries_.size() - 1);
    if (duplicates_ == Duplicates::kRefuseAsTaken && !TakeSlot(index)) {
        texts_[entries_.back().block].resize(entries_.back().texts);
        entries_.pop_back();
        return false;
    }
    const std::uint64_t key = NumberKeyOf(fields.mgNumber, fields.generic);
    // Entries of different numbers compare by the number keys alone.
    if (inOrder_ && !keys_.empty())
        inOrder_ =
            keys_.back() < key ||
            (keys_.back() == key && KeyBefore(KeyOf(entries_[index - 1]), KeyOf(entries_[index])));
    keys_.push_back(key);
    return true;
}

std::optional<std::string_view> PartsList::Builder::LastPartNumber() const {
    if (!readAny_)
        return std::nullopt;
    if (lastTakenAsFields_)
        return Text(entries_.back(), kMG);
    return fresh_.MG;
}

PartsList::Builder::Fields PartsList::Builder::FieldsOf(const Part& part) {
    return {part.MG,       part.PC,      part.BC,    part.pkg,    part.fn,
            part.mgNumber, part.generic, part.cents, part.ccents, part.productLine};
}

void PartsList::Builder::Append(const Fields& fields) {
    const std::array<std::string_view, 5> texts{fields.MG, fields.PC, fields.BC, fields.pkg,
                                                fields.fn};
    std::size_t length = 0;
    for (const std::string_view text : texts)
        length += text.size();
    // A block is filled up to its capacity and never grown: a new one starts where the texts
    // would not fit.
    if (texts_.empty() || texts_.back().capacity() - texts_.back().size() < length)
        texts_.emplace_back().reserve(std::max(kTextBlock, length));
    std::string& block = texts_.back();
    Entry& entry = entries_.emplace_back();
    entry.block = static_cast<std::uint32_t>(texts_.size() - 1);
    entry.texts = static_cast<std::uint32_t>(block.size());
    for (std::size_t field = 0; field < texts.size(); ++field) {
        entry.lengths[field] = static_cast<std::uint32_t>(texts[field].size());
        if (!texts[field].empty())
            block += texts[field];
    }
    entry.mgNumber = fields.mgNumber;
    entry.generic = fields.generic;
    entry.cents = fields.cents;
    entry.ccents = fields.ccents;
    entry.productLine = fields.productLine;
}

std::string_view PartsList::Builder::Text(const Entry& entry, std::size_t field) const {
    std::size_t start = entry.texts;
    for (std::size_t before = 0; before < field; ++before)
        start += entry.lengths[before];
    return std::string_view(texts_[entry.block]).substr(start, entry.lengths[field]);
}

PartKey PartsList::Builder::KeyOf(const Entry& entry) const {
    return {entry.mgNumber, entry.generic, Text(entry, kMG)};
}

void PartsList::Builder::AppendPart(Parts& parts, const Entry& entry) const {
    Part& part = parts.emplace_back();
    const std::array<std::string*, 5> texts{&part.MG, &part.PC, &part.BC, &part.pkg, &part.fn};
    std::size_t start = entry.texts;
    for (std::size_t field = 0; field < texts.size(); ++field) {
        // Most parts leave some texts empty; those need no call at all.
        if (entry.lengths[field] != 0)
            texts[field]->assign(texts_[entry.block], start, entry.lengths[field]);
        start += entry.lengths[field];
    }
    part.mgNumber = entry.mgNumber;
    part.generic = entry.generic;
    part.cents = entry.cents;
    part.ccents = entry.ccents;
    part.productLine = entry.productLine;
}

// The first `count` entries as parts, in `order` (their indices), or as taken when `order`
// is empty.
PartsList::Parts PartsList::Builder::Built(std::uint32_t count,
                                           const std::vector<KeyedEntry>& order) const {
    Parts parts;
    parts.reserve(count);
    if (order.empty()) {
        for (std::uint32_t index = 0; index < count; ++index)
            AppendPart(parts, entries_[index]);
        return parts;
    }
    for (const KeyedEntry& entry : order)
        AppendPart(parts, entries_[entry.index]);
    return parts;
}

bool PartsList::Builder::Finish() {
    if (finished_)
        return true;
    finished_ = true;
    std::vector<KeyedEntry> order;
    if (!SortedEntries(order)) {
        // Two entries share a key: the list gets back what it held before.
        keys_.resize(listed_);
        list_.SetParts(Built(listed_, {}), std::move(keys_));
        return false;
    }
    for (std::size_t place = 0; place < order.size(); ++place)
        keys_[place] = order[place].key;
    list_.SetParts(Built(static_cast<std::uint32_t>(entries_.size()), order), std::move(keys_));
    return true;
}

// The entries taken in PartOrder, as their keys and indices; left empty when they were taken
// in that order already. False when two of them share a key. The number keys order as
// PartOrder does up to the part-number text, so only entries of one number are compared by
// their text.
bool PartsList::Builder::SortedEntries(std::vector<KeyedEntry>& entries) const {
    if (inOrder_)
        return true;
    entries.reserve(entries_.size());
    for (std::uint32_t index = 0; index < entries_.size(); ++index)
        entries.push_back({keys_[index], index});
    SortByKey(entries);
    const auto byText = [&](const KeyedEntry& a, const KeyedEntry& b) {
        return KeyBefore(KeyOf(entries_[a.index]), KeyOf(entries_[b.index]));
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

// Enters entry `index` into the slots; false when an entry with its key is there already.
bool PartsList::Builder::TakeSlot(std::uint32_t index) {
    if (entries_.size() * 2 > slots_.size())
        Grow();
    const PartKey key = KeyOf(entries_[index]);
    const std::size_t hash = KeyHash(key);
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        Slot& taken = slots_[slot];
        if (taken.entry == 0) {
            taken = {index + 1, tag, static_cast<std::uint32_t>(hash)};
            return true;
        }
        if (taken.tag == tag && SameKey(KeyOf(entries_[taken.entry - 1]), key))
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

} // namespace tarq
