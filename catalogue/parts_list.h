#pragma once

// The parts list: every part of the catalogue in the parts-list order (generic entries first
// by code, then ordinary parts by number and part-number text), held in one sorted array.

#include "catalogue/part.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tarq {

class PartsList {
public:
    using Parts = std::vector<Part>;
    using const_iterator = Parts::const_iterator;
    using const_reverse_iterator = Parts::const_reverse_iterator;

    // Collects entries in the order they are read and refuses, as it comes, an entry whose
    // key is already there; when the builder goes, the list holds every entry taken (and the
    // ones it held before), sorted once into the list's order. This costs one sort instead of
    // a tree insertion per part, and gives the same list as inserting one by one.
    class Builder {
    public:
        explicit Builder(PartsList& list);
        ~Builder();
        Builder(const Builder&) = delete;
        Builder& operator=(const Builder&) = delete;

        // Takes a copy; false when an entry with the same key was taken or listed before.
        // The entry is read as the parts list makes them: an ordinary part has a number of
        // at least 1, a generic entry a code other than 0 and the number 0.
        bool Insert(const Part& part);

    private:
        // Entries are kept in chunks of fixed capacity, so that taking one never moves the
        // ones taken before.
        static constexpr std::uint32_t kChunkShift = 8;
        static constexpr std::uint32_t kChunkSize = 1U << kChunkShift;

        Part& Taken(std::uint32_t index) {
            return chunks_[index >> kChunkShift][index & (kChunkSize - 1)];
        }
        void Append(Part part);
        bool TakeSlot(std::uint32_t index);
        void Grow();
        Parts Sorted();

        PartsList& list_;
        std::vector<Parts> chunks_;
        std::uint32_t count_ = 0;
        // Open addressing over the entries taken, with the key's hash kept beside each entry: its
        // high half to compare before the entries, its low half to place it again on growing.
        struct Slot {
            std::uint32_t entry = 0; // 0 for a free slot, otherwise the index plus one
            std::uint32_t tag = 0;
            std::uint32_t low = 0;
        };
        std::vector<Slot> slots_;
    };

    // The entry with the key of `key` (mgNumber, generic and MG filled as by Part::NumberKey
    // or Part::GenericKey), or end(). A key with neither a number nor a generic code (a part
    // number without digits) has no entry: it gives end().
    const_iterator Find(const Part& key) const;
    // The ordinary part with this part-number text, or end().
    const_iterator FindNumber(std::string_view partNumber) const;
    // The generic entry with this code, or end().
    const_iterator FindGeneric(std::int32_t code) const;

    std::size_t size() const { return parts_.size(); }
    bool empty() const { return parts_.empty(); }
    const_iterator begin() const { return parts_.begin(); }
    const_iterator end() const { return parts_.end(); }
    const_reverse_iterator rbegin() const { return parts_.rbegin(); }
    const_reverse_iterator rend() const { return parts_.rend(); }

private:
    // The numbers of the entries side by side, in list order, for the binary search: a search
    // touches this small array instead of the large entries, and an entry only once its number
    // matches. Each holds mgNumber in the high half and generic in the low half, both with
    // their sign bit flipped, so that the keys order as the list does.
    static std::uint64_t NumberKeyOf(const Part& part);
    void SetParts(Parts sorted);

    Parts parts_;
    std::vector<std::uint64_t> numbers_;
};

} // namespace tarq
