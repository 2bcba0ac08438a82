#include "lookup/text_search.h"

#include <cstring>

namespace tarq {

std::size_t FindText(std::string_view text, std::string_view pattern, std::size_t from) {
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

LastOccurrence::LastOccurrence(std::string_view text, std::string_view pattern)
    : text_(text), pattern_(pattern), next_(FindText(text, pattern, 0)) {}

std::size_t LastOccurrence::AtOrBefore(std::size_t position) {
    while (next_ != std::string_view::npos && next_ <= position) {
        last_ = next_;
        next_ = FindText(text_, pattern_, next_ + 1);
    }
    return last_;
}

} // namespace tarq
