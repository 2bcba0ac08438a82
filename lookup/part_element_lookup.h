#pragma once

// The part elements of one listing text with the parts of their numbers, looked up as a batch:
// every number's slot in the table is fetched before the first is looked up, so the cache
// misses of a text's look-ups overlap instead of each waiting for the one before. Over the
// millions of part elements of a catalogue those waits are most of what a sweep's look-ups
// cost.

#include "lookup/part_number_table.h"
#include "lookup/usage_tags.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace tarq {

// A part element whose number is in the table: where it starts in the text, where its
// number's closing quote ends, and the indices the table gives for its number.
struct PartElementHit {
    std::size_t position;
    std::size_t afterNumber;
    std::span<const std::uint32_t> parts;
};

class PartElementLookup {
public:
    explicit PartElementLookup(const PartNumberTable& table) : table_(table) {}

    // The part elements of `text` (as ForEachPartElement visits them) whose number is in the
    // table, in increasing position; valid until the next call.
    const std::vector<PartElementHit>& Find(std::string_view text);
    // The listing and `a` start tags of the last text searched, found in the same pass (as
    // UsageTags::FindAll gives them).
    const UsageTags::Positions& tags() const { return tags_; }

private:
    struct Element {
        std::string_view number;
        std::size_t position;
        PartNumberTable::Probe probe;
    };

    const PartNumberTable& table_;
    // Kept from text to text, so that their room is allocated once.
    std::vector<Element> elements_;
    std::vector<PartElementHit> hits_;
    UsageTags::Positions tags_;
};

} // namespace tarq
