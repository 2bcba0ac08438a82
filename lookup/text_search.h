#pragma once

// Substring searches over raw listing text, done with the C library's block searches so that
// long texts are scanned a machine word at a time rather than byte by byte.

#include <cstddef>
#include <string_view>

namespace tarq {

// The first occurrence of `pattern` in `text` starting at or after `from`; npos when none.
std::size_t FindText(std::string_view text, std::string_view pattern, std::size_t from);

// The last occurrence of a pattern that starts at or before a position, for positions that
// only grow (the hits of one forward search). Each call continues the forward search where
// the last one stopped, so a whole text costs one pass.
class LastOccurrence {
public:
    LastOccurrence() = default;
    LastOccurrence(std::string_view text, std::string_view pattern);

    // The start of the last occurrence at or before `position`, npos when there is none.
    // `position` must not be smaller than in the previous call.
    std::size_t AtOrBefore(std::size_t position);

private:
    std::string_view text_;
    std::string_view pattern_;
    std::size_t last_ = std::string_view::npos;
    std::size_t next_ = std::string_view::npos;
};

} // namespace tarq
