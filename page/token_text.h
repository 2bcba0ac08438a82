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
    // Appends the output of the token between "[[" and "]]"; false when it is not a token.
    bool AppendToken(std::string_view token);
    // Appends `codes` in the dingbat font `dingbatFont`, then returns to the text font.
    void AppendDingbats(int dingbatFont, std::string_view codes);
    // Handles the "+" at text[plus] of a listing description; returns where scanning resumes.
    std::size_t AppendPlus(std::string_view text, std::size_t plus);
};

} // namespace tarq
