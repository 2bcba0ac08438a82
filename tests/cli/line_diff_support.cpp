/*
 * Compares two texts through a table of longest common subsequence lengths, then walks that table
 * from the start to write each line out as kept, removed or added.
 */
#include "tests/cli/line_diff.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace tarq::cli::testing {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string LineDiff(const std::string& expectedName, const std::string& expected,
                     const std::string& actualName, const std::string& actual) {
    const std::vector<std::string> a = Lines(expected);
    const std::vector<std::string> b = Lines(actual);
    // common[i][j]: the length of the longest common subsequence of a[i..] and b[j..].
    std::vector<std::vector<std::size_t>> common(a.size() + 1,
                                                 std::vector<std::size_t>(b.size() + 1, 0));
    // Going backwards means that the cells each entry depends on are already filled; the extra
    // last row and column stay 0 for a side that has run out.
    for (std::size_t i = a.size(); i-- > 0;) {
        for (std::size_t j = b.size(); j-- > 0;) {
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1
                                        : std::max(common[i + 1][j], common[i][j + 1]);
        }
    }
    std::string diff = "--- " + expectedName + "\n+++ " + actualName + "\n";
    std::size_t i = 0;
    std::size_t j = 0;
    bool changed = false;
    while (i < a.size() || j < b.size()) {
        // For lines a, b against a, c: a is kept, then both neighbouring entries are 0 and the tie
        // goes to removal, giving "-b" before "+c".
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            diff += " " + a[i++] + "\n";
            ++j;
        } else if (i < a.size() && (j == b.size() || common[i + 1][j] >= common[i][j + 1])) {
            diff += "-" + a[i++] + "\n";
            changed = true;
        } else {
            diff += "+" + b[j++] + "\n";
            changed = true;
        }
    }
    // Lines drops the line ends, so "a" and "a\n" yield the same single line and the walk alone
    // would show no difference.
    if (!changed && expected != actual)
        diff += "(the lines agree; the texts differ in their last line end)\n";
    return diff;
}

} // namespace tarq::cli::testing
