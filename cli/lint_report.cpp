/*
 * Turns byte offsets and walked tags into findings with line numbers and wording. Warn and Fail
 * both go through Add, which works out the line at once, so the offset itself is not kept. The
 * attribute check reports through Warn, while RefusalText only builds the words and leaves it to
 * the caller whether they warn or fail.
 */
#include "cli/lint_report.h"

#include "catalogue/tag_reader.h"

#include <algorithm>

namespace tarq::cli {
namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    // Folds ASCII letters only, whatever the locale: 'A' is 65 and 'a' is 97, hence the 32.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [&lower](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

std::size_t LineOf(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    return 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
}

std::string AttributeText(const WalkedAttribute& attribute) {
    return attribute.name + "=\"" + attribute.value + "\"";
}

void LintReport::Add(bool isError, std::size_t offset, std::string message) {
    findings_.push_back({isError, file_, LineOf(text_, offset), std::move(message)});
}

void LintReport::WarnOfUnknownAttributes(const WalkedTag& tag,
                                         std::initializer_list<std::string_view> known) {
    for (const WalkedAttribute& attribute : tag.attributes) {
        if (std::find(known.begin(), known.end(), attribute.name) != known.end())
            continue;
        std::string message = "unknown attribute " + attribute.name + "= on <" + tag.name +
                              ">, which the program skips";
        // Exact matches were skipped above, so a match here differs in case alone: Dates= where
        // dates= is known gets the spelling hint, and a name that matches nothing gets the list of
        // accepted names.
        const auto* differsInCase =
            std::find_if(known.begin(), known.end(), [&attribute](std::string_view name) {
                return EqualIgnoringCase(name, attribute.name);
            });
        if (differsInCase != known.end())
            message += " (names are case-sensitive: write " + std::string(*differsInCase) + "=)";
        else {
            message += " (<" + tag.name + "> takes";
            for (std::string_view name : known)
                message += " " + std::string(name) + "=";
            message += ")";
        }
        Warn(attribute.start, std::move(message));
    }
}

std::string LintReport::RefusalText(std::string_view text, const TagWalk& walk) {
    std::string message = "the tag reader stops here (state " + StateHex(walk.state) + ")";
    const std::string hint = RefusalHint(text, walk.stop, walk.state);
    // With no hint the message ends after the state.
    if (!hint.empty())
        message += ": " + hint;
    return message;
}

} // namespace tarq::cli
