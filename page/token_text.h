#pragma once

// A styled-text builder that understands the inline tokens of catalogue text, written between
// "[[" and "]]": typographic quotes, the inch sign and fractions (set with the dingbat font
// where the face has no glyph), and that reads listing descriptions with their "+" separators,
// hyphen-delimited fractions and "Exc." / "Inc." clauses.

#include "page/styled_text.h"

#include <string_view>

namespace tarq {

class TokenText : public StyledText {
public:
    using StyledText::StyledText;

    // Appends a listing description: as AppendTokens, but a "+" stands for a break ("+-" for
    // an em dash clause), and "-1/2-", "-1/4-" and "-3/4-" become the fraction characters.
    void AppendListingText(std::string_view text);

protected:
    // Recognises a token at text[position]; an unrecognised one prints literally.
    std::size_t HandleBracket(std::string_view text, std::size_t position) override;

private:
    bool AppendFraction(std::string_view numerator, std::string_view denominator);
    void AppendDingbats(std::string_view codes);
};

} // namespace tarq
