#pragma once

#include <string>
#include <vector>

namespace tarq::cli::testing {

// The lines of `text` without their line ends.
std::vector<std::string> Lines(const std::string& text);

// The two texts line by line in the manner of a unified diff: a "--- " and a "+++ " header
// naming them, then every line of both: kept lines after a blank, lines only `expected` has
// after "-", lines only `actual` has after "+" (a removed line before the one replacing it).
// For short texts: the work grows with the product of the line counts.
std::string LineDiff(const std::string& expectedName, const std::string& expected,
                     const std::string& actualName, const std::string& actual);

} // namespace tarq::cli::testing
