#pragma once

// The tags of a listing text that the usage search reads, found in one pass: the part
// elements, for sweeps that search the uses of all parts at once, and the listing and `a`
// start tags around them.

#include <cstddef>
#include <cstring>
#include <string_view>

namespace tarq {

// What every part element of a listing text starts with; the usage search of one part looks
// for this, the part number and the closing double quote.
inline constexpr std::string_view kPartElementStart = "<p mg=\"";
// How the start tags of a listing element and of an `a` element begin in listing text.
inline constexpr std::string_view kListingTag = "<listing ";
inline constexpr std::string_view kApplicationTag = "<a ";

// The tags ForEachUsageTag reports.
enum class UsageTag { kListing, kApplication, kPartElement };

// Calls visit(tag, position, number) for every "<listing ", every "<a " and every
// "<p mg=\"...\"" of `text`, in increasing position; `number` is a part element's text up to
// the next double quote (empty for the other tags). A part element without a closing quote
// is not reported, and no part element can follow it (it would hold one). Every tag starts
// with "<", so the text is read from one "<" to the next with a block search, once for all
// three.
template <typename Visit> void ForEachUsageTag(std::string_view text, Visit&& visit) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* at = begin; at < end; ++at) {
        at = static_cast<const char*>(std::memchr(at, '<', static_cast<std::size_t>(end - at)));
        if (at == nullptr)
            return;
        const std::string_view rest(at, static_cast<std::size_t>(end - at));
        const auto position = static_cast<std::size_t>(at - begin);
        if (rest.starts_with(kPartElementStart)) {
            const char* const value = at + kPartElementStart.size();
            const void* close = std::memchr(value, '"', static_cast<std::size_t>(end - value));
            if (close != nullptr)
                visit(UsageTag::kPartElement, position,
                      std::string_view(value, static_cast<const char*>(close) - value));
        } else if (rest.starts_with(kListingTag)) {
            visit(UsageTag::kListing, position, std::string_view());
        } else if (rest.starts_with(kApplicationTag)) {
            visit(UsageTag::kApplication, position, std::string_view());
        }
    }
}

// Calls visit(partNumber, position) for every part element of `text` (as ForEachUsageTag
// finds them). A part whose number holds no double quote has its usage-search hits exactly
// at the positions reported with its number; feed them to its UsageCollector.
template <typename Visit> void ForEachPartElement(std::string_view text, Visit&& visit) {
    ForEachUsageTag(text, [&](UsageTag tag, std::size_t position, std::string_view number) {
        if (tag == UsageTag::kPartElement)
            visit(number, position);
    });
}

} // namespace tarq
