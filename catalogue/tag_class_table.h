#pragma once

// The character classes of the tagged catalogue text, one byte of class bits per byte value,
// and the quote character that closes the attribute value being read. The quote character
// has no value bit, so a value reads up to it; switching quotes moves that gap.

#include <array>
#include <cstdint>

namespace tarq {

class TagClassTable {
public:
    // Class bits.
    static constexpr std::uint8_t kContentChar = 1;
    static constexpr std::uint8_t kValueChar = 4;
    static constexpr std::uint8_t kNameChar = 8;
    static constexpr std::uint8_t kNameStart = 16;
    static constexpr std::uint8_t kWhitespace = 32;
    static constexpr std::uint8_t kCommentBodyChar = 128;

    TagClassTable();
    virtual ~TagClassTable();

    // The class bits of a byte 0 to 255; the end of input (any negative value) has none.
    std::uint8_t ClassOf(int ch) const {
        return ch < 0 ? 0 : classes_[static_cast<unsigned>(ch) & 0xFF];
    }

    // Makes `ch` the quote character when it is the double quote or the apostrophe: it loses
    // its value bit and the previous quote character gets it back. Returns the quote
    // character in force.
    char SetQuote(char ch);
    char quote() const { return quote_; }

private:
    std::array<std::uint8_t, 256> classes_{};
    char quote_ = '"';
};

} // namespace tarq
