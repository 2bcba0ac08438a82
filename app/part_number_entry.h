#pragma once

// The content logic of the part-number dialog: the typed text matched against the parts list
// exactly or by its leading number, and the arrows that step through the list from the typed
// text. It works on the program's current part position, which it clears when created.

#include "catalogue/parts_list.h"

#include <string>
#include <string_view>

namespace tarq {

inline constexpr std::string_view kSimilarPartMessage = "Entering similar valid part number.";
inline constexpr std::string_view kInvalidPartMessage = "Please enter a valid part number.";

class PartNumberEntry {
public:
    // `position` is the current part position (null for none); it must outlive the entry. In
    // numerical mode the arrows skip parts used in no listing (an empty BC).
    PartNumberEntry(const PartsList& parts, const Part*& position, bool numerical);

    // The edit's text on opening: the part number at the position, or empty.
    std::string OpeningText() const;

    struct OkResult {
        bool accepted = false;
        std::string text;    // the edit's text afterwards
        std::string message; // to show in a plain box when refused
    };
    // OK with `text` in the edit: accepted when a part has exactly that number. Otherwise a
    // part with the same leading number is put in the edit (and at the position), or nothing.
    OkResult Ok(std::string_view text);

    // An arrow with `text` in the edit: up (`forward`) to the next part after the text, down to
    // the one before it. Returns the edit's text afterwards.
    std::string Arrow(std::string_view text, bool forward);

    // The text captured last, by OK or an arrow; read after a cancel for the code words.
    const std::string& typed() const { return typed_; }

private:
    using Iterator = PartsList::const_iterator;

    // Takes the edit's text and sets the position to the part that has it exactly, or (not
    // `exact`) to the first part with its leading number.
    void Synchronise(std::string_view text, bool exact);
    // The part reached by an arrow, or end() when the edit stays as it is. May set the
    // position to none on the way down.
    Iterator Step(bool forward);
    // Skips parts used in no listing in the step's direction; end() when the edit stays.
    Iterator SkipUnlisted(Iterator part, bool forward);
    bool SortsBeforeTyped(Iterator part) const { return part->MG < typed_; }
    bool SortsAfterTyped(Iterator part) const { return typed_ < part->MG; }

    const PartsList& parts_;
    const Part*& position_;
    bool numerical_;
    std::string typed_;
    std::int32_t keyNumber_ = 0;
};

} // namespace tarq
