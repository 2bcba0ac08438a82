/*
 * Converts between a full face name and its family plus style flags. Splitting peels style words
 * off the end one at a time, while composing appends them in a fixed order, so "Family italic
 * bold" comes back as "Family Bold Italic".
 */
#include "platform/freetype/face_name.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace tarq {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // Passing a negative char to tolower is undefined, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Removes " word" from the end of `name` when it is there and leaves a family behind.
bool StripStyleWord(std::string& name, std::string_view word) {
    // Demands room for the space and at least one family character, so "Bold" and " Bold" stay
    // whole.
    if (name.size() <= word.size() + 1)
        return false;
    const std::size_t start = name.size() - word.size();
    if (name[start - 1] != ' ' || !EqualsIgnoringCase(std::string_view(name).substr(start), word))
        return false;
    name.erase(start - 1);
    return true;
}

} // namespace

FaceNameParts SplitFaceName(const std::string& faceName) {
    FaceNameParts parts{faceName};
    for (;;) {
        // Each flag lets its word be stripped once only: "Family Bold Bold" becomes family "Family
        // Bold" with bold set.
        if (!parts.italic && StripStyleWord(parts.family, "Italic")) {
            parts.italic = true;
            continue;
        }
        if (!parts.bold && StripStyleWord(parts.family, "Bold")) {
            parts.bold = true;
            continue;
        }
        return parts;
    }
}

std::string ComposeFaceName(const FaceNameParts& parts) {
    std::string name = parts.family;
    if (parts.bold)
        name += " Bold";
    if (parts.italic)
        name += " Italic";
    return name;
}

} // namespace tarq
