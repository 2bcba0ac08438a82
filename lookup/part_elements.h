#pragma once

// Every part element of a listing text in one pass, for sweeps that search the uses of all
// parts at once.

#include "lookup/text_search.h"

#include <cstddef>
#include <cstring>
#include <string_view>

namespace tarq {

// What every part element of a listing text starts with; the usage search of one part looks
// for this, the part number and the closing double quote.
inline constexpr std::string_view kPartElementStart = "<p mg=\"";

// Calls visit(partNumber, position) for every "<p mg=\"...\"" in `text`, in increasing
// position, with the text up to the next double quote as the part number. A part whose number
// holds no double quote has its usage-search hits exactly at the positions reported with its
// number; feed them to its UsageCollector.
template <typename Visit> void ForEachPartElement(std::string_view text, Visit&& visit) {
    std::size_t from = 0;
    for (;;) {
        const std::size_t element = FindText(text, kPartElementStart, from);
        if (element == std::string_view::npos)
            return;
        const std::size_t value = element + kPartElementStart.size();
        const void* close = std::memchr(text.data() + value, '"', text.size() - value);
        if (close == nullptr)
            return;
        const std::size_t end = static_cast<const char*>(close) - text.data();
        visit(text.substr(value, end - value), element);
        from = value;
    }
}

} // namespace tarq
