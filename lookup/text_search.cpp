/*
 * Wraps memmem as FindText and builds on it an index that searches forward only as far as the
 * questions asked require. The offsets in found_ stay sorted because each search starts beyond the
 * last hit, and the binary search depends on that order.
 */
#include "lookup/text_search.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tarq {

std::size_t FindText(std::string_view text, std::string_view pattern, std::size_t from) {
    // Checking from first keeps the unsigned subtraction from wrapping.
    if (from > text.size() || pattern.size() > text.size() - from)
        return std::string_view::npos;
    if (pattern.empty())
        return from;
    const void* found =
        memmem(text.data() + from, text.size() - from, pattern.data(), pattern.size());
    if (found == nullptr)
        return std::string_view::npos;
    return static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
}

OccurrenceIndex::OccurrenceIndex(std::string_view text, std::string_view pattern)
    : text_(text), pattern_(pattern) {}

// Marked exhausted from the start, so SearchOn never searches the text again.
OccurrenceIndex::OccurrenceIndex(std::string_view text, std::string_view pattern,
                                 std::vector<std::size_t> every)
    : text_(text), pattern_(pattern), found_(std::move(every)), searchedTo_(text.size() + 1),
      exhausted_(true) {}

std::size_t OccurrenceIndex::SearchOn(std::size_t position) {
    // Occurrences may overlap, so each search starts one character after the last found.
    while (!exhausted_ && searchedTo_ <= position) {
        const std::size_t next = FindText(text_, pattern_, searchedTo_);
        if (next == std::string_view::npos) {
            exhausted_ = true;
            break;
        }
        found_.push_back(next);
        searchedTo_ = next + 1;
    }
    // With occurrences at 3, 9 and 20, position 10 gives after_ 2 and the answer 9; position 2
    // gives 0 and npos.
    after_ = static_cast<std::size_t>(std::upper_bound(found_.begin(), found_.end(), position) -
                                      found_.begin());
    return after_ == 0 ? std::string_view::npos : found_[after_ - 1];
}

} // namespace tarq
