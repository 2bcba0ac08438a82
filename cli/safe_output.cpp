#include "cli/safe_output.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tarq::cli {
namespace {

namespace fs = std::filesystem;

// The kernel's own limit on links followed in one path.
constexpr int kMostLinksFollowed = 40;

// How much of a staged file is written before its disk writes are started. Small outputs
// start none and are written in one go by the flush on commit; a large one has all but its
// last few megabytes on their way to the disk by then.
constexpr off_t kWritebackBytes = off_t{8} << 20;
// A replaced file at least this large has its cached pages dropped before the rename.
constexpr off_t kLargeReplacedBytes = kWritebackBytes;

std::string Reason(int code) {
    return std::strerror(code);
}

std::string CannotWrite(const std::string& name, const std::string& reason) {
    return "cannot write " + name + ": " + reason;
}

// The mode a file created now gets: read and write for all, less the process's umask.
mode_t NewFileMode(mode_t all) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return all & ~mask;
}

// Writes all of `bytes` to `fd`, through short writes and interruptions. False with errno set.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Copies what `from` holds, from its start, to `to`. False with errno set.
bool CopyAll(int from, int to) {
    if (::lseek(from, 0, SEEK_SET) < 0)
        return false;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t read = ::read(from, buffer, sizeof buffer);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        if (!WriteAll(to, {buffer, static_cast<std::size_t>(read)}))
            return false;
    }
}

// Closes `fd`, reporting what the close found (a delayed write error). False with errno set.
bool CloseChecked(int& fd) {
    const int closing = std::exchange(fd, -1);
    return ::close(closing) == 0 || errno == EINTR;
}

// Drops the cached pages of the file at `path`, whose contents stay as they are on disk. The
// rename that replaces a file otherwise tears down its pages itself, which for a large file
// cached whole (a previous output, say) takes as long as flushing a new one. Only a saving, so
// a file that cannot be opened is left alone.
void DropCachedPages(const fs::path& path) {
    // Not blocking: the name could have been given to a FIFO since it was looked at.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// Flushes the folder's entry for a renamed file. The rename is done by then: a failure here
// cannot be undone, nor does it leave the old file in place, so it is not reported.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// `path` with its symbolic links followed to what they finally name, which need not exist;
// its folder made canonical. False with errno set.
bool ResolveTarget(const fs::path& path, fs::path& resolved) {
    fs::path current = path;
    for (int followed = 0;; ++followed) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            break;
        if (followed == kMostLinksFollowed) {
            errno = ELOOP;
            return false;
        }
        std::error_code code;
        const fs::path link = fs::read_symlink(current, code);
        if (code) {
            errno = code.value();
            return false;
        }
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
    const fs::path name = current.filename();
    if (name.empty() || name == "." || name == "..") {
        errno = EISDIR;
        return false;
    }
    std::error_code code;
    const fs::path folder =
        fs::canonical(current.has_parent_path() ? current.parent_path() : fs::path("."), code);
    if (code) {
        errno = code.value();
        return false;
    }
    resolved = folder / name;
    return true;
}

// A hidden name in `target`'s folder for a file or folder made with mkstemp or mkdtemp.
std::string StagingTemplate(const fs::path& target) {
    return (target.parent_path() / ("." + target.filename().string() + ".tarq-XXXXXX")).string();
}

bool IsWithin(const fs::path& path, const fs::path& folder) {
    auto [inFolder, inPath] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return inFolder == folder.end();
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty())
        return;
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

bool CheckOutputIsNotInput(const std::string& output, const std::string& input,
                           std::string& error) {
    if (output == kStandardOutput)
        return true;
    struct stat out {};
    struct stat in {};
    if (::stat(output.c_str(), &out) != 0 || ::stat(input.c_str(), &in) != 0)
        return true;
    if (out.st_dev != in.st_dev || out.st_ino != in.st_ino)
        return true;
    error = CannotWrite(output, "it is the input catalogue");
    return false;
}

bool CheckOutputOutsideTree(const std::string& output, const fs::path& tree, std::string& error) {
    if (output == kStandardOutput)
        return true;
    std::error_code code;
    const fs::path folder = fs::canonical(tree, code);
    fs::path resolved;
    if (code || !ResolveTarget(output, resolved) || !IsWithin(resolved, folder))
        return true;
    error = CannotWrite(output, "it is inside the source directory " + tree.string());
    return false;
}

OutputFile::OutputFile(OutputFile&& other) noexcept {
    *this = std::move(other);
}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this == &other)
        return *this;
    Discard();
    name_ = std::move(other.name_);
    inPlace_ = other.inPlace_;
    target_ = std::move(other.target_);
    staging_ = std::exchange(other.staging_, {});
    stagingFd_ = std::exchange(other.stagingFd_, -1);
    staged_ = std::exchange(other.staged_, 0);
    writebackFrom_ = std::exchange(other.writebackFrom_, 0);
    dropReplacedPages_ = std::exchange(other.dropReplacedPages_, false);
    streamFd_ = std::exchange(other.streamFd_, -1);
    ownsStream_ = std::exchange(other.ownsStream_, false);
    mode_ = other.mode_;
    return *this;
}

OutputFile::~OutputFile() {
    Discard();
}

void OutputFile::Discard() {
    if (stagingFd_ >= 0)
        ::close(std::exchange(stagingFd_, -1));
    staged_ = 0;
    writebackFrom_ = 0;
    if (!staging_.empty())
        ::unlink(std::exchange(staging_, {}).c_str());
    if (ownsStream_ && streamFd_ >= 0)
        ::close(streamFd_);
    streamFd_ = -1;
    ownsStream_ = false;
}

bool OutputFile::Fail(std::string& error, const std::string& reason) const {
    error = CannotWrite(name_, reason);
    return false;
}

bool OutputFile::Open(const std::string& path, std::string& error) {
    Discard();
    if (path == kStandardOutput) {
        name_ = "standard output";
        inPlace_ = true;
        streamFd_ = STDOUT_FILENO;
        return true;
    }
    name_ = path;
    dropReplacedPages_ = false;
    if (!ResolveTarget(path, target_))
        return Fail(error, Reason(errno));
    struct stat status {};
    if (::stat(target_.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return Fail(error, "it is a directory");
        if (!S_ISREG(status.st_mode)) {
            inPlace_ = true;
            streamFd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
            if (streamFd_ < 0)
                return Fail(error, Reason(errno));
            ownsStream_ = true;
            return true;
        }
        mode_ = status.st_mode & 07777;
        dropReplacedPages_ = status.st_size >= kLargeReplacedBytes;
    } else if (errno == ENOENT) {
        mode_ = NewFileMode(0666);
    } else {
        return Fail(error, Reason(errno));
    }
    inPlace_ = false;
    std::string staging = StagingTemplate(target_);
    stagingFd_ = ::mkostemp(staging.data(), O_CLOEXEC);
    if (stagingFd_ < 0)
        return Fail(error, Reason(errno));
    staging_ = staging;
    return true;
}

bool OutputFile::Write(std::string_view bytes, std::string& error) {
    int fd = stagingFd_;
    if (fd < 0) {
        // Whatever the command printed through the C streams goes first.
        if (streamFd_ == STDOUT_FILENO && std::fflush(stdout) != 0)
            return Fail(error, Reason(errno));
        fd = streamFd_;
    }
    if (fd < 0)
        return Fail(error, "not open");
    if (!WriteAll(fd, bytes))
        return Fail(error, Reason(errno));
    if (fd == stagingFd_ && !inPlace_)
        Staged(bytes.size());
    return true;
}

void OutputFile::Staged(std::size_t written) {
    // The first write of a long output is made on the thread that writes its pieces, so the
    // old file's pages are dropped there, beside the work of the thread making them.
    if (std::exchange(dropReplacedPages_, false))
        DropCachedPages(target_);
    staged_ += static_cast<off_t>(written);
    if (staged_ - writebackFrom_ < kWritebackBytes)
        return;
#ifdef __linux__
    // Only a start: the call does not wait for the disk, and any error it meets is reported
    // again by the flush on commit, so its result is not needed.
    ::sync_file_range(stagingFd_, writebackFrom_, staged_ - writebackFrom_, SYNC_FILE_RANGE_WRITE);
#endif
    writebackFrom_ = staged_;
}

bool OutputFile::StagingPath(fs::path& path, std::string& error) {
    if (stagingFd_ < 0) {
        // A device or FIFO cannot be named to a writer that replaces files; it gets a copy.
        std::string staging = (fs::temp_directory_path() / "tarq-output-XXXXXX").string();
        stagingFd_ = ::mkostemp(staging.data(), O_CLOEXEC);
        if (stagingFd_ < 0)
            return Fail(error, Reason(errno));
        staging_ = staging;
    }
    path = staging_;
    return true;
}

std::string OutputFile::InTermsOfTarget(std::string error) const {
    ReplaceAll(error, staging_.string(), name_);
    return error;
}

bool OutputFile::Finish(std::string& error) {
    if (inPlace_) {
        if (stagingFd_ >= 0) {
            if (streamFd_ == STDOUT_FILENO && std::fflush(stdout) != 0)
                return Fail(error, Reason(errno));
            if (!CopyAll(stagingFd_, streamFd_))
                return Fail(error, Reason(errno));
        }
        if (ownsStream_) {
            ownsStream_ = false;
            if (!CloseChecked(streamFd_))
                return Fail(error, Reason(errno));
        }
        Discard();
        return true;
    }
    if (stagingFd_ < 0)
        return Fail(error, "not open");
    if (::fchmod(stagingFd_, mode_) != 0 || ::fsync(stagingFd_) != 0 || !CloseChecked(stagingFd_))
        return Fail(error, Reason(errno));
    return true;
}

bool OutputFile::Commit(std::string& error) {
    return CommitTogether({this, 1}, error);
}

bool CommitTogether(std::span<OutputFile> outputs, std::string& error) {
    for (OutputFile& output : outputs) {
        if (!output.Finish(error))
            return false;
    }
    // Old files are kept under a second name until every rename has succeeded.
    std::vector<fs::path> kept(outputs.size());
    const auto removeKept = [&kept] {
        for (const fs::path& old : kept) {
            if (!old.empty())
                ::unlink(old.c_str());
        }
    };
    if (outputs.size() > 1) {
        for (std::size_t k = 0; k < outputs.size(); ++k) {
            const OutputFile& output = outputs[k];
            struct stat status {};
            if (output.inPlace_ || ::lstat(output.target_.c_str(), &status) != 0 ||
                !S_ISREG(status.st_mode))
                continue;
            const fs::path old = output.staging_.string() + ".old";
            if (::link(output.target_.c_str(), old.c_str()) != 0) {
                error = CannotWrite(output.name_, Reason(errno));
                removeKept();
                return false;
            }
            kept[k] = old;
        }
    }
    for (std::size_t k = 0; k < outputs.size(); ++k) {
        OutputFile& output = outputs[k];
        if (output.inPlace_)
            continue;
        if (::rename(output.staging_.c_str(), output.target_.c_str()) == 0) {
            output.staging_.clear();
            continue;
        }
        error = CannotWrite(output.name_, Reason(errno));
        for (std::size_t back = 0; back < k; ++back) {
            const OutputFile& done = outputs[back];
            if (done.inPlace_)
                continue;
            if (kept[back].empty())
                ::unlink(done.target_.c_str());
            else if (::rename(kept[back].c_str(), done.target_.c_str()) == 0)
                kept[back].clear();
        }
        removeKept();
        return false;
    }
    removeKept();
    for (const OutputFile& output : outputs) {
        if (!output.inPlace_)
            SyncFolder(output.target_.parent_path());
    }
    return true;
}

bool WriteOutput(const std::string& path, std::string_view bytes, std::string& error) {
    OutputFile output;
    return output.Open(path, error) && output.Write(bytes, error) && output.Commit(error);
}

OutputDirectory::~OutputDirectory() {
    if (staging_.empty())
        return;
    std::error_code code;
    fs::remove_all(staging_, code);
}

bool OutputDirectory::Open(const std::string& path, std::string& error) {
    name_ = path;
    if (path == kStandardOutput) {
        error = CannotWrite("standard output", "a source directory needs a folder");
        return false;
    }
    if (!ResolveTarget(path, target_)) {
        error = CannotWrite(name_, Reason(errno));
        return false;
    }
    std::error_code code;
    const fs::file_status status = fs::status(target_, code);
    if (fs::exists(status)) {
        if (!fs::is_directory(status)) {
            error = CannotWrite(name_, "it exists and is not a directory");
            return false;
        }
        if (!fs::is_empty(target_, code) || code) {
            error = CannotWrite(name_, "the directory is not empty; unpack into a new directory");
            return false;
        }
        mode_ = static_cast<mode_t>(status.permissions()) & 07777;
    } else {
        mode_ = NewFileMode(0777);
    }
    std::string staging = StagingTemplate(target_);
    if (::mkdtemp(staging.data()) == nullptr) {
        error = CannotWrite(name_, Reason(errno));
        return false;
    }
    staging_ = staging;
    return true;
}

bool OutputDirectory::Commit(std::string& error) {
    if (::chmod(staging_.c_str(), mode_) != 0 || ::rename(staging_.c_str(), target_.c_str()) != 0) {
        error = CannotWrite(name_, Reason(errno));
        return false;
    }
    staging_.clear();
    SyncFolder(target_.parent_path());
    return true;
}

std::string OutputDirectory::InTermsOfTarget(std::string error) const {
    ReplaceAll(error, staging_.string(), name_);
    return error;
}

bool WriteNewFile(const fs::path& path, std::string_view bytes, std::string& error) {
    std::error_code code;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), code);
    if (code) {
        error = CannotWrite(path.string(), code.message());
        return false;
    }
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0 || !CloseChecked(fd)) {
        error = CannotWrite(path.string(), Reason(errno));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    return true;
}

bool FlushStandardOutput(std::string& error) {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    error = CannotWrite("standard output", Reason(errno != 0 ? errno : EIO));
    return false;
}

} // namespace tarq::cli
