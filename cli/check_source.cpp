/*
 * Turns the path given to the check into a loaded CatalogFile and a result for the exit status. A
 * directory is linted, packed and loaded from memory; any other path is loaded as a file and then
 * examined for warnings. The caller may use the catalogue only when the result is not kRefused.
 */
#include "cli/check_source.h"

#include "catalogue/catalog_builder.h"
#include "cli/catalog_warnings.h"
#include "cli/linted_source.h"
#include "platform/windows1252.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace tarq::cli {
namespace {

CheckInput LoadSourceDirectory(CatalogFile& file, const std::string& directory, std::ostream& err) {
    CatalogSource source;
    if (!ReadLintedSource(directory, "check", source, err))
        return CheckInput::kRefused;
    file.OpenBytes(BuildCatalogFile(source));
    // The lint loads the same bytes and reports a failure as an error, so this holds; should
    // it ever not, the load's own diagnostics say why.
    if (!file.Load()) {
        err << "Problem with the input file format:\n" << file.diagnostics();
        return CheckInput::kRefused;
    }
    // Lint warnings do not reach the result, so a directory never yields kLoadedWithWarnings.
    return CheckInput::kLoaded;
}

CheckInput LoadCatalogFile(CatalogFile& file, const std::string& path, std::ostream& err) {
    if (!OpenAndLoadCatalog(file, path, "check", err))
        return CheckInput::kRefused;
    // A second stream, so that reading the art does not move the one the catalogue reads from.
    std::ifstream art(path, std::ios::binary);
    const std::vector<std::string> warnings = CatalogWarnings(file.catalog(), art);
    for (const std::string& warning : warnings)
        err << "warning: " << Windows1252ToUtf8(warning) << '\n';
    return warnings.empty() ? CheckInput::kLoaded : CheckInput::kLoadedWithWarnings;
}

} // namespace

CheckInput LoadCheckInput(CatalogFile& file, const std::string& path, std::ostream& err) {
    std::error_code code;
    // A path that cannot be examined counts as no directory here, and the file branch then reports
    // why it does not open.
    if (std::filesystem::is_directory(path, code))
        return LoadSourceDirectory(file, path, err);
    return LoadCatalogFile(file, path, err);
}

} // namespace tarq::cli
