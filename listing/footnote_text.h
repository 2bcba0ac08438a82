#pragma once

// Footnotes of listings: the laid-out note printed below a listing and the code shown in the
// cells that refer to it. A footnote is expanded from its catalogue token and `fn` element the
// first time a listing refers to it and is then kept, owned by its footnote table entry, as
// long as the catalogue. That entry is in the catalogue, a layer below: it holds the note
// through the deleter footnote_text.cpp gives it (see catalogue/footnote_table.h for why).

#include "page/text_element.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tarq {

class Catalog;

class FootnoteText : public TextElement {
public:
    // An empty note; `ExpandFootnote` fills it from the catalogue.
    FootnoteText() = default;
    // A note that is not read from the catalogue (the superseding legend): a fixed sort key,
    // no code and a line height of 0. The caller lays it out with `SetText`.
    explicit FootnoteText(std::int32_t sortKey);
    ~FootnoteText() override;

    FootnoteText(const FootnoteText&) = delete;
    FootnoteText& operator=(const FootnoteText&) = delete;

    // Orders the notes of a listing: ordinary numbers first, then the symbols and "0Q"
    // codes (10000 to 10070), the legend last (99999).
    std::int32_t sortKey() const { return sortKey_; }
    // How far the next note starts below this one: the bottom of the laid-out block plus
    // 4 pt, truncated down to a multiple of 9 pt.
    std::int32_t lineHeight() const { return lineHeight_; }
    // The code as derived from the token: "7", "12a", "0Q3", or a symbol's dingbat letters
    // ("x", "t", "tt", "y", "k", "v", "v99v", "ll"). Empty for the legend.
    const std::string& code() const { return code_; }
    // The code as printed: a "0Q" code shows from its "Q" ("Q3"); every other code whole.
    std::string_view shownCode() const;
    // Symbol codes are drawn in the dingbat font; codes starting with a digit are numbers.
    bool isSymbol() const;
    // The footnote's text as read from its `fn` element (entities replaced, inline tokens as
    // written); empty for notes laid out by other means, such as the legend.
    const std::string& text() const { return text_; }

private:
    friend bool ExpandFootnote(FootnoteText& note, Catalog& catalog, std::string_view token,
                               std::int32_t position);

    std::int32_t sortKey_ = 0;
    std::int32_t lineHeight_ = 0;
    std::string code_;
    std::size_t shownStart_ = 0;
    std::string text_;
};

// The notes of one listing by sort key; each footnote enters once.
using FootnoteNotes = std::map<std::int32_t, const FootnoteText*>;
// The footnotes of one cell, in the order their tokens were written.
using FootnoteList = std::vector<const FootnoteText*>;

// The expanded footnote whose text is exactly "One unit required per vehicle.", once such a
// footnote has been expanded; null before (and again after that footnote is destroyed).
// Identical lift-support cells are merged only when they carry it. One per thread, since
// threads composing side by side each lay out the footnotes of their own catalogue reader.
extern thread_local const FootnoteText* oneUnitFootnote;

// Fills `note` from `token` (code, sort key) and from the `fn` element at the absolute file
// `position` (its text, laid out as the note). Moves the catalogue reader; the caller has
// pointed it at the catalogue file and restores it. On false one line has been written to the
// catalogue's diagnostic stream and `note` must be discarded.
bool ExpandFootnote(FootnoteText& note, Catalog& catalog, std::string_view token,
                    std::int32_t position);

// Resolves the blank-separated footnote tokens of one cell: each is found in the catalogue's
// footnote table, expanded on first use (the table entry keeps it), entered into `notes` and
// appended to `footnotes`. An empty text resolves to nothing. Two different footnotes with
// the same sort key in one listing are refused. The reader's input is restored in every
// case. On false one line has been written to the catalogue's diagnostic stream.
bool ResolveFootnotes(std::string_view text, Catalog& catalog, FootnoteNotes& notes,
                      FootnoteList& footnotes);

} // namespace tarq
