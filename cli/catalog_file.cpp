/*
 * Opens a catalogue from a path or from bytes in memory and sets up a chain: stream or string,
 * byte source, catalogue. Load works only once one of the two open methods has built that chain.
 * SourceOpener tells the two cases apart by whether a path is stored, and the free functions add
 * the error messages that commands print.
 */
#include "cli/catalog_file.h"

#include "catalogue/stream_char_source.h"
#include "catalogue/text_char_source.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tarq::cli {
namespace {

// The stream of a file source, opened before the source reads its size.
struct OpenedFile {
    explicit OpenedFile(const std::string& path) : stream(path, std::ios::binary) {}
    std::ifstream stream;
};

// A byte source over a file stream of its own.
class FileCharSource : private OpenedFile, public StreamCharSource {
public:
    // Bases are constructed in the order they are declared, so the stream is already open when
    // StreamCharSource receives it. As a plain member it would be constructed too late.
    explicit FileCharSource(const std::string& path) : OpenedFile(path), StreamCharSource(stream) {}
};

} // namespace

bool OpenInputFile(std::ifstream& stream, const std::string& path, std::string& error) {
    // A directory can open as a stream, and a pipe or device may never end: only a regular
    // file (or a link to one) is read.
    std::error_code code;
    // With an error code this does not throw. A missing path counts as not existing, passes the
    // test below and gets its reason from the failed open.
    const std::filesystem::file_status status = std::filesystem::status(path, code);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = path + " is not a regular file";
        return false;
    }
    stream.open(path, std::ios::binary);
    if (!stream) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool CatalogFile::Open(const std::string& path, std::string& error) {
    if (!OpenInputFile(stream_, path, error))
        return false;
    path_ = path;
    source_ = std::make_unique<StreamCharSource>(stream_);
    // The catalogue is given raw pointers to two members declared before it, so they are destroyed
    // after it.
    catalog_ = std::make_unique<Catalog>(source_.get(), &diagnostics_);
    return true;
}

void CatalogFile::OpenBytes(std::string bytes) {
    // An empty path marks the catalogue as held in memory, which SourceOpener relies on.
    path_.clear();
    bytes_ = std::move(bytes);
    source_ = std::make_unique<TextCharSource>(bytes_);
    catalog_ = std::make_unique<Catalog>(source_.get(), &diagnostics_);
}

CatalogSourceOpener CatalogFile::SourceOpener() const {
    if (path_.empty()) {
        return [this]() -> std::unique_ptr<CharSource> {
            return std::make_unique<TextCharSource>(bytes_);
        };
    }
    // Each call opens a stream with its own read position, so readers on different threads do not
    // move one another's.
    return
        [this]() -> std::unique_ptr<CharSource> { return std::make_unique<FileCharSource>(path_); };
}

bool CatalogFile::Load() {
    // Without an earlier open this is false and the diagnostics stay empty.
    return catalog_ != nullptr && catalog_->Load();
}

bool OpenCatalog(CatalogFile& file, const std::string& path, std::string_view command,
                 std::ostream& err) {
    std::string error;
    if (file.Open(path, error))
        return true;
    err << "tarq " << command << ": " << error << '\n';
    return false;
}

bool OpenAndLoadCatalog(CatalogFile& file, const std::string& path, std::string_view command,
                        std::ostream& err) {
    if (!OpenCatalog(file, path, command, err))
        return false;
    if (!file.Load()) {
        err << "Problem with the input file format:\n" << file.diagnostics();
        return false;
    }
    return true;
}

} // namespace tarq::cli
