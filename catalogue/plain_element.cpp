#include "catalogue/plain_element.h"

namespace tarq {
namespace {

// The end of the run of bytes from `next` that have all of `bits`.
const char* RunEnd(const TagClassTable& classes, const char* next, const char* end,
                   std::uint8_t bits) {
    while (next != end && (classes.ClassOf(static_cast<unsigned char>(*next)) & bits) != 0)
        ++next;
    return next;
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
            const char* const valueEnd = RunEnd(classes, open + 1, end, Classes::kValueChar);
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
