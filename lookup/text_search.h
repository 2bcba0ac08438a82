#pragma once

// Substring searches over raw listing text, done with the C library's block searches so that
// long texts are scanned a machine word at a time rather than byte by byte.

#include <cstddef>
#include <string_view>
#include <vector>

namespace tarq {

// The first occurrence of `pattern` in `text` starting at or after `from`; npos when none.
std::size_t FindText(std::string_view text, std::string_view pattern, std::size_t from);

// The occurrences of a pattern in a text, found on demand and kept in order, for callers
// that ask for "the last occurrence at or before a position" many times over one text in any
// order of positions. The forward search runs only as far as the largest position asked
// about so far and each answer is a binary search in what it found, so the whole text costs
// at most one pass however many questions it gets.
class OccurrenceIndex {
public:
    OccurrenceIndex() = default;
    OccurrenceIndex(std::string_view text, std::string_view pattern);
    // The index of `text` with `every` occurrence of the pattern found already, in order,
    // overlapping ones included (possibly in another copy of the same text).
    OccurrenceIndex(std::string_view text, std::string_view pattern,
                    std::vector<std::size_t> every);

    std::string_view text() const { return text_; }

    // The start of the last occurrence at or before `position`, npos when there is none.
    std::size_t LastAtOrBefore(std::size_t position) {
        // found_[after_ - 1] is the answer when after_ is the first occurrence beyond
        // `position`. Positions mostly come in increasing order, so that is usually the
        // previous answer's after_ or the one after it, found here without a call; searching
        // on and jumps take the slow path.
        if (exhausted_ || searchedTo_ > position) {
            if (!Answers(after_, position) && after_ < found_.size() &&
                Answers(after_ + 1, position))
                ++after_;
            if (Answers(after_, position))
                return after_ == 0 ? std::string_view::npos : found_[after_ - 1];
        }
        return SearchOn(position);
    }

private:
    bool Answers(std::size_t after, std::size_t position) const {
        return (after == 0 || found_[after - 1] <= position) &&
               (after == found_.size() || found_[after] > position);
    }
    // LastAtOrBefore after searching as far as `position` and a binary search.
    std::size_t SearchOn(std::size_t position);

    std::string_view text_;
    std::string_view pattern_;
    std::vector<std::size_t> found_; // every occurrence that starts before searchedTo_
    std::size_t searchedTo_ = 0;
    std::size_t after_ = 0;  // the index in found_ just after the previous answer
    bool exhausted_ = false; // no occurrence left after found_
};

} // namespace tarq
