#pragma once

// Face names in the form "Family", "Family Bold", "Family Italic", "Family Bold Italic": the
// style words name the weight and slant of one face of the family.

#include <string>

namespace tarq {

struct FaceNameParts {
    std::string family;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const FaceNameParts&, const FaceNameParts&) = default;
};

// Splits trailing " Bold" and " Italic" off a face name (in either order, any letter case).
// A name that is nothing but a style word is kept whole as the family.
FaceNameParts SplitFaceName(const std::string& faceName);

// The face name of a family's face: the family, then " Bold" for a bold face, then " Italic"
// for an italic one.
std::string ComposeFaceName(const FaceNameParts& parts);

} // namespace tarq
