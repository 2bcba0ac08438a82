#include "catalogue/plain_element.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace tarq {
namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// The high bit of each byte of `word` below `limit` (at most 128). Only the lowest marked byte
// is sure to be one, which is all the scan below asks.
constexpr std::uint64_t BytesBelow(std::uint64_t word, std::uint8_t limit) {
    return (word - kOnes * limit) & ~word & kHighBits;
}

constexpr std::uint64_t BytesEqual(std::uint64_t word, char ch) {
    return BytesBelow(word ^ (kOnes * static_cast<unsigned char>(ch)), 1);
}

// The end of the run of bytes from `next` that have all of `bits`.
const char* RunEnd(const TagClassTable& classes, const char* next, const char* end,
                   std::uint8_t bits) {
    while (next != end && (classes.ClassOf(static_cast<unsigned char>(*next)) & bits) != 0)
        ++next;
    return next;
}

// The end of the run of value bytes from `next`. Eight bytes are taken at a time while none
// of them is a control byte, a byte above 127, "&", "<" or the quote character: every other
// byte is a value byte. From the first such byte on, the class table decides byte by byte
// (a tab or a line end goes on, anything else ends the run).
const char* ValueRunEnd(const TagClassTable& classes, const char* next, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        while (end - next >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, next, sizeof word);
            const std::uint64_t stops = BytesBelow(word, 0x20) | (word & kHighBits) |
                                        BytesEqual(word, '&') | BytesEqual(word, '<') |
                                        BytesEqual(word, classes.quote());
            if (stops != 0) {
                next += std::countr_zero(stops) / 8;
                break;
            }
            next += 8;
        }
    }
    return RunEnd(classes, next, end, TagClassTable::kValueChar);
}

bool Has(const TagClassTable& classes, const char* next, const char* end, std::uint8_t bits) {
    return next != end && (classes.ClassOf(static_cast<unsigned char>(*next)) & bits) != 0;
}

} // namespace

bool PlainElement::Read(const TagClassTable& classes, const char* next, const char* end) {
    using Classes = TagClassTable;
    count_ = 0;
    if (!Has(classes, next, end, Classes::kNameStart))
        return false;
    const char* nameEnd = RunEnd(classes, next + 1, end, Classes::kNameChar);
    name_ = {next, static_cast<std::size_t>(nameEnd - next)};
    next = nameEnd;
    const char quote = classes.quote();
    for (;;) {
        // Blanks, then another attribute or the end of the element. An attribute needs blanks
        // before it; "/>" may follow the name or a value directly.
        const char* const blanksEnd = RunEnd(classes, next, end, Classes::kWhitespace);
        if (blanksEnd != next && Has(classes, blanksEnd, end, Classes::kNameStart)) {
            if (count_ == kMaxAttributes)
                return false;
            const char* const attributeNameEnd =
                RunEnd(classes, blanksEnd + 1, end, Classes::kNameChar);
            const char* equals = RunEnd(classes, attributeNameEnd, end, Classes::kWhitespace);
            if (equals == end || *equals != '=')
                return false;
            const char* const open = RunEnd(classes, equals + 1, end, Classes::kWhitespace);
            if (open == end || *open != quote)
                return false;
            const char* const valueEnd = ValueRunEnd(classes, open + 1, end);
            if (valueEnd == end || *valueEnd != quote)
                return false;
            attributes_[count_++] = {
                {blanksEnd, static_cast<std::size_t>(attributeNameEnd - blanksEnd)},
                {open + 1, static_cast<std::size_t>(valueEnd - open - 1)}};
            next = valueEnd + 1;
            continue;
        }
        if (end - blanksEnd < 2 || blanksEnd[0] != '/' || blanksEnd[1] != '>')
            return false;
        end_ = blanksEnd + 2;
        return true;
    }
}

} // namespace tarq
