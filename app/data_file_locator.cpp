/*
 * Opens the catalogue at start-up in a fixed order: the stream, the byte source over it, the
 * catalogue over the source, the fonts, and last the lookup session. A cancel or a failure at one
 * step ends the sequence, so the document gets a session only after the catalogue has loaded and
 * the fonts have passed. Objects made on the way stay in the DataFile, which the caller keeps.
 */
#include "app/data_file_locator.h"

#include "app/error_log.h"
#include "page/fonts.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace tarq {
namespace {

constexpr const char* kVersionText = "Ver 1.3";
constexpr const char* kExecutableDate = "04/28/2004";

} // namespace

std::string OpenFailureReason(const std::string& path) {
    // access() sets errno only when it fails, so errno is read only after this success case has
    // returned.
    if (::access(path.c_str(), R_OK) == 0)
        return kUnknownReason;
    if (errno == ENOENT)
        return kFileNotFoundReason;
    if (errno == EACCES)
        return kAccessDeniedReason;
    return kUnknownReason;
}

bool OpenBinaryFile(std::ifstream& stream, const std::string& path) {
    std::error_code code;
    // A folder opens as a stream here, and every read from it then fails.
    if (std::filesystem::is_directory(path, code))
        return false;
    stream.open(path, std::ios::binary);
    return stream.is_open();
}

std::string DataFileLocator::VersionText() const {
    return kVersionText;
}

bool DataFileLocator::OpenDataFile(DataFile& file, DataFileTarget& document,
                                   StartupServices& services) const {
    document.SetTitle(VersionText());
    while (!OpenBinaryFile(file.stream, file.path)) {
        services.ui.ShowMessage("Unable to open " + file.path + ": " + OpenFailureReason(file.path),
                                MessageButtons::kOk, MessageIcon::kNone);
        const OpenFileAnswer answer =
            services.dialogs.AskOpenFile({kDataFileFilter, true, file.path});
        if (!answer.ok)
            return false;
        file.path = answer.path;
        // A failed open leaves the stream's fail bit set, so it is cleared before the next path is
        // tried.
        file.stream.clear();
    }
    file.source = std::make_unique<StreamCharSource>(file.stream);
    file.catalog = std::make_unique<Catalog>(file.source.get(), &file.diagnostics);
    // The catalogue was given file.diagnostics above, so that log can explain a failed load in the
    // box.
    if (!file.catalog->Load()) {
        ShowErrorLog(services.ui, file.diagnostics, "Problem with the input file format:\n");
        return false;
    }
    if (!LoadFonts(services.fonts, services.ui))
        return false;
    document.SetLookupSession(std::make_unique<HTARQlookup>(*file.catalog));
    return true;
}

std::string DataFileLocator::AboutDatesText(const Catalog& catalog) const {
    const std::string& modified = catalog.modified();
    return std::string("Executable: ") + kExecutableDate +
           "\r\nApplication data: " + (modified.empty() ? std::string("UNKNOWN") : modified);
}

} // namespace tarq
