#pragma once

// Findings about one source file: offsets in its text become line numbers, and the checks that
// every tagged file shares (unknown attribute names).

#include "cli/source_lint.h"
#include "cli/tag_walk.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tarq::cli {

class LintReport {
public:
    // Findings about `file`, whose bytes are `text`, go to `findings`.
    LintReport(std::vector<LintFinding>& findings, std::string file, std::string_view text)
        : findings_(findings), file_(std::move(file)), text_(text) {}

    void Warn(std::size_t offset, std::string message) { Add(false, offset, std::move(message)); }
    void Fail(std::size_t offset, std::string message) { Add(true, offset, std::move(message)); }

    // Warns of each attribute of `tag` that is not in `known`: the program skips it.
    void WarnOfUnknownAttributes(const WalkedTag& tag,
                                 std::initializer_list<std::string_view> known);

    // The text refused where `walk` stopped, as "the tag reader stops here (state 0x...)" and
    // a hint at the usual cause.
    static std::string RefusalText(std::string_view text, const TagWalk& walk);

    std::string_view text() const { return text_; }

private:
    void Add(bool isError, std::size_t offset, std::string message);

    std::vector<LintFinding>& findings_;
    std::string file_;
    std::string_view text_;
};

// The 1-based line of `offset` in `text`.
std::size_t LineOf(std::string_view text, std::size_t offset);

// `name="value"` as an author wrote it, for messages.
std::string AttributeText(const WalkedAttribute& attribute);

} // namespace tarq::cli
