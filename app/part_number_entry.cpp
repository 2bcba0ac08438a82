/*
 * Matches the text typed in the part-number edit to the parts list and moves a position shared
 * with the caller. OK and the arrows both begin with Synchronise, which records the text and its
 * number and sets the position; Step then relies on all three. An arrow that finds nowhere to go
 * leaves the text as typed.
 */
#include "app/part_number_entry.h"

#include <algorithm>

namespace tarq {
namespace {

bool HasDigit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

} // namespace

PartNumberEntry::PartNumberEntry(const PartsList& parts, const Part*& position, bool numerical)
    : parts_(parts), position_(position), numerical_(numerical) {
    position_ = nullptr;
}

std::string PartNumberEntry::OpeningText() const {
    return position_ != nullptr ? position_->MG : std::string();
}

void PartNumberEntry::Synchronise(std::string_view text, bool exact) {
    typed_ = std::string(text);
    // Text without a digit counts as number 1, so the arrows and the similar-part search start
    // there.
    keyNumber_ = HasDigit(text) ? NumberOf(text) : 1;
    // Keeps a position that already fits. Without this, an inexact search would fall back from a
    // later part to the first one with the same number.
    if (position_ != nullptr && position_->MG == typed_)
        return;
    Iterator found = parts_.end();
    if (exact) {
        // The parts list takes a key without a part number as equal to any part of its
        // number, so an empty edit would be matched with a part the user never typed.
        if (typed_.empty()) {
            position_ = nullptr;
            return;
        }
        Part key = Part::NumberKey(typed_);
        key.mgNumber = keyNumber_;
        found = parts_.Find(key);
    } else {
        found = std::find_if(parts_.begin(), parts_.end(),
                             [this](const Part& part) { return part.mgNumber == keyNumber_; });
    }
    position_ = found != parts_.end() ? &*found : nullptr;
}

PartNumberEntry::OkResult PartNumberEntry::Ok(std::string_view text) {
    Synchronise(text, true);
    if (position_ != nullptr)
        return {true, typed_, {}};
    // The second, looser search only suggests: OK stays refused, but pressing it again with the
    // suggested text is accepted.
    Synchronise(text, false);
    if (position_ == nullptr)
        return {false, typed_, std::string(kInvalidPartMessage)};
    typed_ = position_->MG;
    return {false, typed_, std::string(kSimilarPartMessage)};
}

std::string PartNumberEntry::Arrow(std::string_view text, bool forward) {
    Synchronise(text, false);
    const Iterator reached = Step(forward);
    if (reached == parts_.end())
        return typed_;
    position_ = &*reached;
    typed_ = reached->MG;
    return typed_;
}

PartNumberEntry::Iterator PartNumberEntry::Step(bool forward) {
    const Iterator end = parts_.end();
    if (parts_.empty())
        return end;
    Iterator part = position_ != nullptr ? parts_.Find(*position_) : end;
    if (part == end) {
        part = std::find_if(parts_.begin(), end,
                            [this](const Part& entry) { return entry.mgNumber >= keyNumber_; });
        if (part == end) {
            if (forward)
                return end;
            return SkipUnlisted(std::prev(end), forward);
        }
        if (forward) {
            while (part != parts_.begin() && SortsAfterTyped(part) && part->mgNumber == keyNumber_)
                --part;
        }
    }

    if (forward) {
        // With parts 12A and 12B in that order, typed "12" stops at 12A, while typed "12A" passes
        // it and reaches 12B.
        while (part->mgNumber == keyNumber_ && !SortsAfterTyped(part)) {
            if (++part == end)
                return end;
        }
        return SkipUnlisted(part, forward);
    }

    // Going down first climbs past the parts that sort before the text, then steps back to the
    // nearest: typed "12B" climbs from 12A to 12B and returns to 12A.
    while (part->mgNumber == keyNumber_ && SortsBeforeTyped(part) && std::next(part) != end)
        ++part;
    if (part != parts_.begin()) {
        do
            --part;
        while (part != parts_.begin() && part->mgNumber == keyNumber_ && !SortsBeforeTyped(part));
    }
    // The descent also stops at the list's first part, which may not lie before the text, so this
    // is checked before it is accepted. Number 0 is never a stopping place.
    const bool before =
        part->mgNumber < keyNumber_ || (part->mgNumber == keyNumber_ && SortsBeforeTyped(part));
    if (part->mgNumber == 0 || !before) {
        position_ = nullptr;
        return end;
    }
    return SkipUnlisted(part, forward);
}

PartNumberEntry::Iterator PartNumberEntry::SkipUnlisted(Iterator part, bool forward) {
    if (!numerical_)
        return part;
    if (forward) {
        while (part != parts_.end() && part->BC.empty())
            ++part;
        return part;
    }
    // The first part is tested before stepping back, as an iterator must not move below begin().
    // Going up, end() already means that nothing was found.
    while (part->BC.empty()) {
        if (part == parts_.begin()) {
            position_ = nullptr;
            return parts_.end();
        }
        --part;
    }
    return part;
}

} // namespace tarq
