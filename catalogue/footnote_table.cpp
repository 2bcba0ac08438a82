/*
 * Stores footnote positions in an ordered map and hands out pointers to the stored entries,
 * through which the laid-out note can be filled in later.
 */
#include "catalogue/footnote_table.h"

namespace tarq {

bool FootnoteTable::Insert(const std::string& reference, std::int32_t position) {
    FootnoteEntry entry;
    entry.position = position;
    // A repeated reference leaves the first entry and its position untouched.
    return entries_.emplace(reference, std::move(entry)).second;
}

FootnoteEntry* FootnoteTable::Find(std::string_view reference) {
    // The map's transparent comparison takes the view without building a string.
    const auto found = entries_.find(reference);
    return found == entries_.end() ? nullptr : &found->second;
}

const FootnoteEntry* FootnoteTable::Find(std::string_view reference) const {
    const auto found = entries_.find(reference);
    return found == entries_.end() ? nullptr : &found->second;
}

} // namespace tarq
