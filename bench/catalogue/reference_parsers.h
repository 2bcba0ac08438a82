#pragma once

// The reference readers that the load benchmarks time beside Load on the same header text: a
// DOM parser building its whole tree, a streaming parser with empty handlers, and a memmem
// scan for a string that never occurs (the cost of touching every byte once).

#include <string_view>

namespace tarq::bench {

// Parses `text` into a pugixml document, as a DOM reader of the parts list would. The header
// text leaves the catalog element open, so the only fault accepted is the missing end tag at
// the very end. `parts` is set to the number of part elements in the tree (counted after the
// parse, and only when asked for, so that the timed reference is the parse alone).
bool ParseWithPugixml(std::string_view text, std::size_t* parts = nullptr);

// Runs expat over `text` with empty start, end and character handlers. False on a parse
// error (the open catalog element is not one: the text is never declared final).
bool ParseWithExpat(std::string_view text);

// Scans `text` with memmem for a needle that it does not hold; true when none was found.
bool ScanWithMemmem(std::string_view text);

} // namespace tarq::bench
