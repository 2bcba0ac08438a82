#pragma once

// The footnotes of the catalogue by reference ("f12"): where each `fn` element starts in the
// catalogue file, and the laid-out note once a listing has needed it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tarq {

// Laid out by the listing code; the catalogue only keeps it.
class FootnoteText;

// The one dependency that runs against the layers: the catalogue keeps a type of `listing/`.
// A laid-out note is read from this catalogue's file, laid out once and then shared by every
// listing composed over the catalogue (their cells and notes point at it), so it must live
// exactly as long as the catalogue; listing/ has no hook on that lifetime. The catalogue
// therefore holds the note as an incomplete type, through the deleter listing/footnote_text.cpp
// supplies: it never includes, builds or reads a FootnoteText and destroys one only through
// that deleter.
using FootnoteTextOwner = std::unique_ptr<FootnoteText, void (*)(FootnoteText*)>;

struct FootnoteEntry {
    // Absolute file offset of the "<" of the entry's `fn` start tag.
    std::int32_t position = 0;
    // Set once, on first use, by the listing code; empty before.
    FootnoteTextOwner expanded{nullptr, nullptr};
};

class FootnoteTable {
public:
    using Entries = std::map<std::string, FootnoteEntry, std::less<>>;

    // Adds a reference; false when it is already there.
    bool Insert(const std::string& reference, std::int32_t position);

    // The entry with exactly this reference, or null.
    FootnoteEntry* Find(std::string_view reference);
    const FootnoteEntry* Find(std::string_view reference) const;

    std::size_t size() const { return entries_.size(); }
    Entries::const_iterator begin() const { return entries_.begin(); }
    Entries::const_iterator end() const { return entries_.end(); }

private:
    Entries entries_;
};

} // namespace tarq
