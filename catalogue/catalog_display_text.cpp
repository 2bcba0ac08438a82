// The display forms of catalogue texts: plain text for list boxes and dialogs, and listing
// descriptions with their "+" separators expanded.
#include "catalogue/catalog.h"

namespace tarq {
namespace {

constexpr char kOneQuarter = '\xBC';
constexpr char kOneHalf = '\xBD';
constexpr char kThreeQuarters = '\xBE';

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The plain form of a fraction token such as "13/16" (the text between "[[" and "]]"): the
// code page has signs for a quarter, a half and three quarters; any other fraction reads as
// its digits, so that no list shows a half where the catalogue says thirteen sixteenths.
// Empty when the token is not a fraction.
std::string PlainFraction(std::string_view token) {
    const std::size_t slash = token.find('/');
    if (slash == std::string_view::npos || !IsDigits(token.substr(0, slash)) ||
        !IsDigits(token.substr(slash + 1)))
        return {};
    if (token == "1/4")
        return std::string(1, kOneQuarter);
    if (token == "1/2")
        return std::string(1, kOneHalf);
    if (token == "3/4")
        return std::string(1, kThreeQuarters);
    return std::string(token);
}

bool EndsWithBlank(const std::string& text) {
    return !text.empty() && text.back() == ' ';
}

} // namespace

std::string_view Catalog::PlainText(std::string_view text) {
    // Built aside so that `text` may be the scratch text of an earlier call.
    std::string plain;
    std::size_t copied = 0;
    for (;;) {
        const std::size_t open = text.find('[', copied);
        if (open == std::string_view::npos)
            break;
        const std::size_t close = text.find(']', open + 1);
        if (close == std::string_view::npos)
            break;
        const bool doubleClose = close + 1 < text.size() && text[close + 1] == ']';
        if (!doubleClose) {
            plain.append(text.substr(copied, close + 1 - copied));
            copied = close + 1;
            continue;
        }
        const std::size_t tokenEnd = close + 2;
        if (text[open + 1] != '[') {
            plain.append(text.substr(copied, tokenEnd - copied));
            copied = tokenEnd;
            continue;
        }
        plain.append(text.substr(copied, open - copied));
        const std::string fraction = PlainFraction(text.substr(open + 2, close - open - 2));
        if (!fraction.empty()) {
            plain += fraction;
            copied = tokenEnd;
            continue;
        }
        // The old single-digit tokens: "[[1]]" is a half, "[[3]]" three quarters.
        switch (text[open + 2]) {
        case '1':
            plain += kOneHalf;
            break;
        case '3':
            plain += kThreeQuarters;
            break;
        case 'S': {
            // A space token only separates words that are not already separated.
            const bool blankFollows = tokenEnd < text.size() && text[tokenEnd] == ' ';
            if (!blankFollows && !plain.empty() && !EndsWithBlank(plain))
                plain += ' ';
            break;
        }
        default:
            plain.append(text.substr(open, tokenEnd - open));
            break;
        }
        copied = tokenEnd;
    }
    if (copied == 0)
        return text;
    plain.append(text.substr(copied));
    scratch_ = std::move(plain);
    return scratch_;
}

std::string_view Catalog::ExpandPlusSeparators(std::string_view text) {
    std::string expanded;
    std::size_t copied = 0;
    bool foundPlus = false;
    for (;;) {
        const std::size_t plus = text.find('+', copied);
        if (plus == std::string_view::npos)
            break;
        foundPlus = true;
        expanded.append(text.substr(copied, plus - copied));
        if (!expanded.empty() && !EndsWithBlank(expanded))
            expanded += ' ';
        if (plus + 1 >= text.size() || text[plus + 1] != '-') {
            copied = plus + 1;
            continue;
        }
        expanded += "--";
        std::size_t next = plus + 2;
        bool copiedBlanks = false;
        while (next + 4 < text.size()) {
            if (text[next] == ' ') {
                expanded += ' ';
                ++next;
                copiedBlanks = true;
                continue;
            }
            const std::string_view word = text.substr(next, 4);
            if (word == "Exc." || word == "Inc.") {
                if (!copiedBlanks)
                    expanded += ' ';
                expanded.append(word);
                next += 4;
                if (next < text.size() && text[next] != ' ')
                    expanded += ' ';
            }
            break;
        }
        copied = next;
    }
    if (!foundPlus)
        return text;
    expanded.append(text.substr(copied));
    scratch_ = std::move(expanded);
    return scratch_;
}

} // namespace tarq
