#include "catalogue/tag_class_table.h"

namespace tarq {

TagClassTable::TagClassTable() {
    constexpr std::uint8_t kText = kContentChar | kValueChar | kCommentBodyChar;
    // Every printable byte is text; DEL counts as printable.
    for (int ch = 32; ch <= 127; ++ch)
        classes_[ch] = kText;
    for (int ch : {'\t', '\n', '\r', ' '})
        classes_[ch] = kText | kWhitespace;
    for (int ch = 'A'; ch <= 'Z'; ++ch)
        classes_[ch] = kText | kNameChar | kNameStart;
    for (int ch = 'a'; ch <= 'z'; ++ch)
        classes_[ch] = kText | kNameChar | kNameStart;
    classes_['_'] = kText | kNameChar | kNameStart;
    for (int ch = '0'; ch <= '9'; ++ch)
        classes_[ch] = kText | kNameChar;
    classes_[':'] = kText | kNameChar;
    classes_['.'] = kText | kNameChar;
    // "-" and "?" can end a comment or a processing instruction, so the body stops at them.
    classes_['-'] = kContentChar | kValueChar | kNameChar;
    classes_['?'] = kContentChar | kValueChar;
    // The quote character ends a value, so it has no value bit.
    classes_['"'] = kContentChar | kCommentBodyChar;
    classes_['&'] = kCommentBodyChar;
    classes_['<'] = kCommentBodyChar;
}

TagClassTable::~TagClassTable() = default;

char TagClassTable::SetQuote(char ch) {
    if (ch != '"' && ch != '\'')
        return quote_;
    classes_[static_cast<unsigned char>(quote_)] |= kValueChar;
    classes_[static_cast<unsigned char>(ch)] &= static_cast<std::uint8_t>(~kValueChar);
    quote_ = ch;
    return quote_;
}

} // namespace tarq
