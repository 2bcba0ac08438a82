#pragma once

// The tags of a tagged text as the catalogue's own tag reader reads them, with where each tag
// and attribute starts, so that lints can name the line of what the program reads.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarq::cli {

struct WalkedAttribute {
    std::string name;
    std::string value;     // entities replaced
    std::size_t start = 0; // the first byte of the name
};

struct WalkedTag {
    std::string name;
    bool isEndTag = false;
    std::size_t start = 0; // the "<"
    std::vector<WalkedAttribute> attributes;

    // The attribute named `name`, or null.
    const WalkedAttribute* Find(std::string_view attributeName) const;
};

struct TagWalk {
    std::vector<WalkedTag> tags; // start and end tags in text order
    // Whether the reader read the whole text; otherwise it stopped at `stop` (the offset of
    // the byte it refused, or the end of the text) in state `state`.
    bool complete = true;
    std::size_t stop = 0;
    int state = 0;
};

// Reads `text` from its start with the catalogue's tag reader, tag after tag, until the end
// or the first byte the reader refuses. Text between tags is read and dropped.
TagWalk WalkTags(std::string_view text);

// A hint at the usual cause of a refused byte at `stop` of `text` read in state `state`
// ("a byte above 127 ..."), or empty when there is no usual cause.
std::string RefusalHint(std::string_view text, std::size_t stop, int state);

} // namespace tarq::cli
