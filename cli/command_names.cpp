/*
 * Looks up subcommands by name and builds the message for a word that is none of them.
 * CommandNames collects the visible names, which UnknownCommandMessage passes to NearestName for a
 * suggestion; with no near name it lists them all. CommandWord works on the raw arguments and
 * needs no parsed application.
 */
#include "cli/command_names.h"

#include <algorithm>
#include <numeric>

namespace tarq::cli {
namespace {

// The Levenshtein distance: insertions, deletions and substitutions of one character each.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // One row serves for the whole table. Before row[j] is overwritten it holds the value from
        // the row above, row[j - 1] is already new, and diagonal keeps the old row[j - 1].
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const std::size_t substitution = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, substitution});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

std::vector<std::string> CommandNames(const CLI::App& app) {
    std::vector<std::string> names;
    // An empty filter selects every subcommand; calling without an argument would give only those
    // parsed.
    for (const CLI::App* command : app.get_subcommands({})) {
        if (!command->get_group().empty()) // an empty group hides a command from --help
            names.push_back(command->get_name());
    }
    return names;
}

const CLI::App* FindCommand(const CLI::App& app, std::string_view name) {
    for (const CLI::App* command : app.get_subcommands({})) {
        if (command->check_name(std::string(name)))
            return command;
    }
    return nullptr;
}

std::optional<std::string> NearestName(std::string_view word,
                                       const std::vector<std::string>& names) {
    std::optional<std::string> nearest;
    std::size_t best = 3; // more than two edits is another word
    for (const std::string& name : names) {
        // A prefix wins at once, even over a closer name seen earlier: "un" gives "unpack". The
        // empty word is excluded because every name starts with it.
        if (!word.empty() && name.starts_with(word))
            return name;
        const std::size_t distance = EditDistance(word, name);
        // Edits must number under half the word's length: "lst" gives "list" (2 < 3), but "shwo"
        // is two edits from "show" and fails (4 < 4). Ties keep the earlier name.
        if (distance < best && 2 * distance < word.size()) {
            best = distance;
            nearest = name;
        }
    }
    return nearest;
}

std::string UnknownCommandMessage(std::string_view word, const std::vector<std::string>& names) {
    std::string message = "tarq: " + std::string(word) + " is not a tarq command; ";
    if (const std::optional<std::string> nearest = NearestName(word, names)) {
        message += "did you mean " + *nearest + "?\n";
    } else {
        message += "the commands are: ";
        for (std::size_t i = 0; i < names.size(); ++i)
            message += (i == 0 ? "" : ", ") + names[i];
        message += "\n";
    }
    return message + "Run tarq --help for more information.\n";
}

std::string_view CommandWord(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (!word.starts_with('-'))
            return word;
    }
    return {};
}

} // namespace tarq::cli
