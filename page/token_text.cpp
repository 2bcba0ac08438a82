/*
 * Turns catalogue markup into character, font and break calls on the StyledText base.
 * AppendListingText scans a description, appending plain stretches and passing each "+" to
 * AppendPlus and each "[" to HandleBracket, which finds the closing "]]" and asks AppendToken for
 * the output. Signs set in the dingbat font go through AppendDingbats, which switches the font and
 * restores it. The steps share the base's current font and pen, so pending text must be appended
 * before a break, a token or a font change.
 */
#include "page/token_text.h"

#include "page/fonts.h"

namespace tarq {

namespace {

constexpr char kOneHalf = '\xBD';
constexpr char kOneQuarter = '\xBC';
constexpr char kThreeQuarters = '\xBE';
constexpr char kEmDash[] = "\x97";

// The dingbat entry of the same size as `font`, or −1. Superior variants hold offsets in the
// link field, so they have none.
int DingbatLinkOf(int font) {
    const FontEntry& entry = GetFontEntry(font);
    if (entry.IsSuperior()) {
        return -1;
    }
    // A link outside the font table also becomes −1, so callers need only test for a negative
    // result before using it as a font index.
    const int link = entry.DingbatLink();
    return link >= 0 && link < kFontEntryCount ? link : -1;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A numerator of sixteenths or thirty-seconds: odd, below the denominator, one or two digits
// and no leading zero.
bool IsOddNumerator(std::string_view numerator, int denominator) {
    // The size test comes first so that front() is not called on an empty view; two digits at most
    // also keep the value below 100.
    if (numerator.empty() || numerator.size() > 2 || numerator.front() == '0') {
        return false;
    }
    int value = 0;
    for (const char c : numerator) {
        if (!IsDigit(c)) {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return value % 2 == 1 && value < denominator;
}

// The regular face of the same size as a bold heading font; other fonts stay.
int RegularWeightOf(int font) {
    switch (font) {
    case 1:
        return 2;
    case 3:
        return 4;
    default:
        return font;
    }
}

} // namespace

void TokenText::AppendDingbats(int dingbatFont, std::string_view codes) {
    const int textFont = GetFont();
    SetFont(dingbatFont);
    AppendChars(codes);
    SetFont(textFont);
}

// Each false return comes before anything is appended or the font is changed. HandleBracket relies
// on this: after a refusal it prints the same characters literally.
bool TokenText::AppendToken(std::string_view token) {
    if (token == "CLOSEQ") {
        AppendChars("\x94");
        return true;
    }
    if (token == "OPENQ") {
        AppendChars("\x93");
        return true;
    }
    // Recognised but without output, so the whole token vanishes instead of being printed.
    if (token == "NULL") {
        return true;
    }
    const bool bold = GetFontEntry(GetFont()).IsBold();
    if (token == "inches") {
        const int dingbat = DingbatLinkOf(GetFont());
        if (dingbat < 0) {
            return false;
        }
        AppendDingbats(dingbat, bold ? "0" : "9");
        return true;
    }

    const std::size_t slash = token.find('/');
    if (slash == std::string_view::npos) {
        return false;
    }
    const std::string_view numerator = token.substr(0, slash);
    const std::string_view denominator = token.substr(slash + 1);
    // Halves and quarters are characters of the text font, so they are settled before the dingbat
    // lookup and work in fonts without a link. Unreduced forms such as 2/4 are refused.
    if (denominator == "2" || denominator == "4") {
        const char glyph = numerator == "1" ? (denominator == "2" ? kOneHalf : kOneQuarter)
                           : numerator == "3" && denominator == "4" ? kThreeQuarters
                                                                    : '\0';
        if (glyph == '\0') {
            return false;
        }
        AppendChars(std::string_view(&glyph, 1));
        return true;
    }

    const int dingbat = DingbatLinkOf(GetFont());
    if (dingbat < 0) {
        return false;
    }
    if (denominator == "8") {
        if (numerator.size() != 1 ||
            std::string_view("1357").find(numerator[0]) == std::string_view::npos) {
            return false;
        }
        // 1/8, 3/8, 5/8, 7/8 are the dingbat "1" to "4", in bold "5" to "8".
        const char glyph = static_cast<char>('1' + (numerator[0] - '1') / 2 + (bold ? 4 : 0));
        // For 5/8 the code is "1" plus 2, giving "3", or "7" in bold.
        AppendDingbats(dingbat, std::string_view(&glyph, 1));
        return true;
    }
    const int denominatorValue = denominator == "16" ? 16 : denominator == "32" ? 32 : 0;
    if (denominatorValue == 0 || !IsOddNumerator(numerator, denominatorValue)) {
        return false;
    }
    // Numerator digits are the dingbat "A" to "J" ("N" to "W" in bold), followed by the
    // sixteenths or thirty-seconds denominator glyph.
    char glyphs[3] = {};
    // 13/16 becomes "BDK", or "OQX" in bold. The array suffices because IsOddNumerator admits at
    // most two digits.
    std::size_t count = 0;
    for (const char digit : numerator) {
        glyphs[count++] = static_cast<char>((bold ? 'N' : 'A') + (digit - '0'));
    }
    glyphs[count++] = denominatorValue == 16 ? (bold ? 'X' : 'K') : (bold ? 'Y' : 'L');
    AppendDingbats(dingbat, std::string_view(glyphs, count));
    return true;
}

std::size_t TokenText::HandleBracket(std::string_view text, std::size_t position) {
    const std::size_t open = position + 2;
    // The bound guarantees that position + 1 is a valid index before it is read.
    if (open <= text.size() && text[position + 1] == '[') {
        const std::size_t close = text.find("]]", open);
        if (close != std::string_view::npos && AppendToken(text.substr(open, close - open))) {
            return close + 2;
        }
    }
    AppendChars("[");
    // Advancing by one bracket lets the next one be tried as an opening: "[[[NULL]]" prints one
    // "[" and then matches the token.
    return position + 1;
}

void TokenText::AppendListingText(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    auto at = [text](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    // The characters from pending up to i are scanned but not yet appended. Each special case
    // appends them first, then moves both indexes past what it consumed.
    std::size_t pending = 0;
    std::size_t i = 0;
    auto appendPending = [&](std::size_t end) { AppendChars(text.substr(pending, end - pending)); };
    while (i < text.size()) {
        switch (text[i]) {
        case ' ':
            appendPending(i);
            // A blank before a "+" gives way to it.
            if (at(i + 1) != '+') {
                AddBreak(' ');
            }
            pending = i = i + 1;
            break;
        case '+':
            appendPending(i);
            pending = i = AppendPlus(text, i);
            break;
        case '-': {
            const std::string_view fraction = text.substr(i, 5);
            const char glyph = fraction == "-1/2-"   ? kOneHalf
                               : fraction == "-1/4-" ? kOneQuarter
                               : fraction == "-3/4-" ? kThreeQuarters
                                                     : '\0';
            if (glyph != '\0') {
                appendPending(i);
                AppendChars(std::string_view(&glyph, 1));
                // Both hyphens are consumed with the fraction and no break is offered, so
                // "5-1/2-inch" reads 5½inch.
                pending = i = i + 5;
                break;
            }
            // The stretch includes the hyphen itself, because AddBreak expects it to be appended
            // already.
            appendPending(i + 1);
            AddBreak('-');
            pending = i = i + 1;
            break;
        }
        case '[':
            appendPending(i);
            pending = i = HandleBracket(text, i);
            break;
        default:
            ++i;
        }
    }
    appendPending(text.size());
}

std::size_t TokenText::AppendPlus(std::string_view text, std::size_t plus) {
    auto at = [text](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    std::size_t next = plus + 1;
    // Before a blank the "+" is dropped: the blank makes the break.
    if (at(next) == ' ') {
        // In "A + B" the scanner skips the first blank, the "+" is dropped here, and the second
        // blank adds the single break.
        return next;
    }
    AddBreak(' ');
    if (at(next) != '-') {
        return next;
    }
    // "+-" introduces a clause: an em dash, then "Exc." or "Inc." as a word of its own.
    next += 1;
    if (at(next) == ' ') {
        ++next;
    }
    const std::string_view clause = text.substr(next, 4);
    if (clause == "Exc.") {
        // The switch precedes the dash, so the dash is regular too. It is not undone here: text
        // appended later keeps this font until SetFont is called again.
        SetFont(RegularWeightOf(GetFont()));
    }
    AppendChars(kEmDash);
    AddBreak(' ');
    // When a blank follows, the clause is left to the scanner as an ordinary word whose blank
    // makes the break; handling it here as well would add a second one.
    if ((clause == "Exc." || clause == "Inc.") && at(next + 4) != ' ') {
        AppendChars(clause);
        AddBreak(' ');
        next += 4;
    }
    return next;
}

} // namespace tarq
