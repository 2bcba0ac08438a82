#pragma once

// An empty element in its plain form ("<name a="v" b='w'/>": blanks between the parts, every
// value in the quote character in force and free of entities), read in place from bytes that
// are already buffered. Readers take the common elements this way at once and leave every
// other form, and every element that runs past the buffered bytes, to the tag reader byte by
// byte; where both apply, both read the same bytes into the same result.

#include "catalogue/tag_class_table.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace tarq {

struct PlainAttribute {
    std::string_view name;
    std::string_view value;
};

class PlainElement {
public:
    // More attributes than this make an element that is not read in place.
    static constexpr std::size_t kMaxAttributes = 16;

    // Reads [next, end), which holds an element's name from its first letter on (the "<"
    // already read): the name, each attribute, optional blanks and "/>". True when all of it
    // is there in the plain form; the views then point into [next, end).
    bool Read(const TagClassTable& classes, const char* next, const char* end);

    std::string_view name() const { return name_; }
    std::span<const PlainAttribute> attributes() const { return {attributes_.data(), count_}; }
    // The byte after the element's "/>".
    const char* end() const { return end_; }

private:
    std::string_view name_;
    std::array<PlainAttribute, kMaxAttributes> attributes_{};
    std::size_t count_ = 0;
    const char* end_ = nullptr;
};

} // namespace tarq
