/*
 * Reads a source directory, writes out what the reader and then the lint have to say, and sums
 * both up in one result. The origins filled in by the reader go on to the lint together with the
 * source.
 */
#include "cli/linted_source.h"

#include "cli/source_dir.h"
#include "cli/source_lint.h"

#include <vector>

namespace tarq::cli {

bool ReadLintedSource(const std::string& directory, std::string_view command, CatalogSource& source,
                      std::ostream& err) {
    std::vector<std::string> warnings;
    std::string error;
    SourceOrigins origins;
    const bool read = ReadSourceDirectory(directory, source, warnings, error, &origins);
    const std::string prefix = "tarq " + std::string(command) + ": " + directory + ": ";
    // Written before the outcome is looked at, so a failed read still shows its warnings, ahead of
    // the error.
    for (const std::string& warning : warnings)
        err << prefix << warning << '\n';
    if (!read) {
        err << prefix << error << '\n';
        return false;
    }
    const std::vector<LintFinding> findings = LintCatalogSource(source, origins);
    for (const LintFinding& finding : findings)
        err << prefix << FindingText(finding) << '\n';
    // Findings that are all warnings leave the result true.
    return !HasLintError(findings);
}

} // namespace tarq::cli
