#pragma once

// The parts list: every part of the catalogue in the parts-list order (generic entries first
// by code, then ordinary parts by number and part-number text), held in one sorted array.

#include "catalogue/chunked_array.h"
#include "catalogue/part.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarq {

class PartsList {
public:
    using Parts = std::vector<Part>;
    using const_iterator = Parts::const_iterator;
    using const_reverse_iterator = Parts::const_reverse_iterator;

    // Collects entries in the order they are read; when the builder goes, the list holds every
    // entry taken (and the ones it held before), sorted once into the list's order. This costs
    // one sort instead of a tree insertion per part, and gives the same list as inserting one
    // by one. By default an entry whose key is already there is refused as it comes. A reader
    // that can read its input again may instead take every entry unchecked and learn from
    // Finish whether two of them share a key (then it reads again with the default check).
    class Builder {
    public:
        enum class Duplicates {
            kRefuseAsTaken,
            kFindWhenSorted,
        };

        explicit Builder(PartsList& list, Duplicates duplicates = Duplicates::kRefuseAsTaken);
        ~Builder();
        Builder(const Builder&) = delete;
        Builder& operator=(const Builder&) = delete;

        // Takes a copy; false when an entry with the same key was taken or listed before.
        // The entry is read as the parts list makes them: an ordinary part has a number of
        // at least 1, a generic entry a code other than 0 and the number 0.
        bool Insert(const Part& part);

        // A new empty entry, to be filled in place and then taken with Take; an entry not
        // taken is dropped by the next Fresh or by Finish. The reference stays valid for the
        // builder's life.
        Part& Fresh();
        // Takes the entry Fresh gave, as Insert would take a copy of it. A refused entry
        // stays as it is until the next Fresh.
        bool Take();
        // A part read in place: each text as read (given once) and the numbers.
        struct Fields {
            std::string_view MG;
            std::string_view PC;
            std::string_view BC;
            std::string_view pkg;
            std::string_view fn;
            std::int32_t mgNumber = 0;
            std::int32_t generic = 0;
            std::int32_t cents = -1;
            std::int32_t ccents = -1;
            const ProductLine* productLine = nullptr;
        };
        // Takes the part `fields` give, as Insert would take a Part holding them.
        bool Take(const Fields& fields);

        // The part number of the entry read last (from Fresh or as fields), taken or not;
        // nothing when this builder read none.
        std::optional<std::string_view> LastPartNumber() const;

        // Sorts what was taken into the list. False when entries taken unchecked share a key:
        // the list is then left as it was before the builder. Called by the destructor when
        // the owner did not call it.
        bool Finish();

    private:
        // An entry as taken: its numbers, and its texts one after another in one of the
        // blocks of texts_, so that taking a part writes a few dozen bytes and each Part is
        // built once, in its place in the list.
        struct Entry {
            std::uint32_t block;                  // the block of texts_ that holds its texts
            std::uint32_t texts;                  // where its texts start in that block
            std::array<std::uint32_t, 5> lengths; // of MG, PC, BC, pkg and fn, in that order
            std::int32_t mgNumber;
            std::int32_t generic;
            std::int32_t cents;
            std::int32_t ccents;
            const ProductLine* productLine;
        };
        // An entry's number key (see NumberKeyOf) with the entry's index beside it.
        struct KeyedEntry {
            std::uint64_t key;
            std::uint32_t index;
        };

        void Append(const Fields& fields);
        static Fields FieldsOf(const Part& part);
        bool TakeAppended(const Fields& fields);
        std::string_view Text(const Entry& entry, std::size_t field) const;
        PartKey KeyOf(const Entry& entry) const;
        void AppendPart(Parts& parts, const Entry& entry) const;
        Parts Built(std::uint32_t count, const std::vector<KeyedEntry>& order) const;
        static void SortByKey(std::vector<KeyedEntry>& entries);
        bool SortedEntries(std::vector<KeyedEntry>& entries) const;
        bool TakeSlot(std::uint32_t index);
        void Grow();

        PartsList& list_;
        const Duplicates duplicates_;
        bool finished_ = false;
        // Chunks and blocks of fixed size, so that nothing is copied as they grow.
        static constexpr std::size_t kEntryChunk = 4096;
        static constexpr std::size_t kTextBlock = 256 * 1024;
        ChunkedArray<Entry, kEntryChunk> entries_;
        std::vector<std::string> texts_;
        // NumberKeyOf of each entry taken, in the order taken.
        std::vector<std::uint64_t> keys_;
        // The entry Fresh gave last; whether there is one, and whether it waits to be taken.
        Part fresh_;
        bool readAny_ = false;
        bool pending_ = false;
        // Whether the entry read last came as fields, and is therefore the last one taken.
        bool lastTakenAsFields_ = false;
        // How many entries the list held before; they come first among the taken.
        std::uint32_t listed_ = 0;
        // Whether every entry taken so far came after the one before in the list's order,
        // so that no sort is needed (and no two of them share a key).
        bool inOrder_ = true;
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
    static std::uint64_t NumberKeyOf(std::int32_t mgNumber, std::int32_t generic);
    // `numbers` holds NumberKeyOf of each of `sorted`.
    void SetParts(Parts sorted, std::vector<std::uint64_t> numbers);

    Parts parts_;
    std::vector<std::uint64_t> numbers_;
};

} // namespace tarq
