#pragma once

// Outputs that cannot destroy data. A target that is a regular file, or that does not exist
// yet, is written as a temporary file in the target's folder (a symbolic link resolved first),
// flushed to disk, given the old file's mode and renamed over the target only when every write
// succeeded; the old file stays as it was on any failure. A device, a FIFO or standard output
// ("-") cannot be replaced, so it is written in place with every write checked.
//
// Every failure is one line, "cannot write NAME: REASON", NAME as the user gave it.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace tarq::cli {

// The output name that means standard output.
inline constexpr std::string_view kStandardOutput = "-";

// False with "cannot write OUTPUT: it is the input catalogue" when `output` is the file
// `input` (the same device and inode, whatever the names), so the input is never overwritten.
bool CheckOutputIsNotInput(const std::string& output, const std::string& input, std::string& error);

// False with "cannot write OUTPUT: it is inside the source directory TREE" when `output`,
// its links resolved, lies in the folder `tree` or below it.
bool CheckOutputOutsideTree(const std::string& output, const std::filesystem::path& tree,
                            std::string& error);

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Removes whatever was staged and not committed.
    ~OutputFile();

    // Prepares to write `path`: stages a temporary file beside a regular or absent target, or
    // opens a device or FIFO (which may wait for a reader). A directory is refused.
    bool Open(const std::string& path, std::string& error);

    // Appends `bytes`: to the staged file, or straight to a device, FIFO or standard output.
    // A staged file's disk writes are started as every few megabytes are written, so the
    // flush on Commit waits only for the last of them; a large file it replaces has its cached
    // pages dropped at the first write, so the rename on Commit need not tear them down.
    bool Write(std::string_view bytes, std::string& error);

    // A file for a writer that writes by file name; what it holds replaces the target on
    // Commit. For a target written in place, a temporary file that Commit copies in.
    bool StagingPath(std::filesystem::path& path, std::string& error);

    // Flushes and closes the output and puts it in place.
    bool Commit(std::string& error);

    // `error` with the staged file's path replaced by the target's name, for the message of a
    // writer that wrote to StagingPath.
    std::string InTermsOfTarget(std::string error) const;

private:
    friend bool CommitTogether(std::span<OutputFile> outputs, std::string& error);

    // Everything but the rename: the staged file flushed, given its mode and closed, or copied
    // into the device it stands for.
    bool Finish(std::string& error);
    bool Fail(std::string& error, const std::string& reason) const;
    void Discard();
    // Counts `written` more staged bytes: drops the replaced file's cached pages at the first,
    // and starts the disk writes of the bytes not yet started once there are enough of them.
    void Staged(std::size_t written);

    std::string name_;
    bool inPlace_ = false;
    std::filesystem::path target_; // the file a staged output replaces, links resolved
    std::filesystem::path staging_;
    int stagingFd_ = -1;
    off_t staged_ = 0;               // bytes written to the staged file
    off_t writebackFrom_ = 0;        // the first byte whose disk write has not been started
    bool dropReplacedPages_ = false; // the file replaced is large; its pages are still cached
    int streamFd_ = -1;              // a device, FIFO or standard output written in place
    bool ownsStream_ = false;
    mode_t mode_ = 0;
};

// Commits several outputs so that either all replace their targets or none does: everything
// is flushed first, and a rename that fails puts back the files already replaced. Targets
// written in place cannot be taken back once written.
bool CommitTogether(std::span<OutputFile> outputs, std::string& error);

// Open, Write and Commit of one output.
bool WriteOutput(const std::string& path, std::string_view bytes, std::string& error);

// A new directory tree written into a fresh temporary folder beside the target and renamed
// into place only when complete. The target must not exist or be an empty directory.
class OutputDirectory {
public:
    OutputDirectory() = default;
    OutputDirectory(const OutputDirectory&) = delete;
    OutputDirectory& operator=(const OutputDirectory&) = delete;
    // Removes the temporary folder unless committed.
    ~OutputDirectory();

    bool Open(const std::string& path, std::string& error);
    // The temporary folder to fill.
    const std::filesystem::path& StagingPath() const { return staging_; }
    bool Commit(std::string& error);

    // `error` with the temporary folder's path replaced by the target's name.
    std::string InTermsOfTarget(std::string error) const;

private:
    std::string name_;
    std::filesystem::path target_;
    std::filesystem::path staging_;
    mode_t mode_ = 0;
};

// Writes a new file in full, flushed to disk, with every write and the close checked; makes
// its folder first. False with "cannot write PATH: REASON".
bool WriteNewFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// Flushes standard output. False with "cannot write standard output: REASON" when any write to
// it failed, so a command whose output was lost does not report success.
bool FlushStandardOutput(std::string& error);

} // namespace tarq::cli
