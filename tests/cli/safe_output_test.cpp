/*
 * Runs tarq's writing commands against ordinary, odd and failing targets, and checks that a file
 * is left with either its old contents or complete new ones. One packed copy of the sample serves
 * the whole suite, while each test writes into a fresh folder_. The matrix test crosses Writers()
 * with kTargets and hands each pair to RunCase, which prepares the target, runs tarq and judges
 * the result through ExpectWritten or ExpectOneLineFailure. Folder listings taken after a run show
 * whether a temporary file stayed behind. Two further tests drive OutputFile and CommitTogether
 * directly, inside the test process.
 */
#include "cli/safe_output.h"
#include "tests/cli/run_tarq.h"
#include "tests/cli/scratch_files.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tarq::cli::testing {
namespace {

namespace fs = std::filesystem;

// Put in a target before a run: a failure must leave exactly this text, and a success must not.
constexpr const char* kOldContents = "the old contents\n";
// Smaller than every output below, larger than the one line of error.
constexpr std::size_t kFullDiskBytes = 256;

// One command writing one format to the path that follows "-o".
struct Writer {
    std::string label;
    // Arguments() swaps the two words for real paths and appends "-o" with the output. Element 0
    // is the command, which the expected error line quotes, and element 1 tells RunCase what the
    // input is.
    std::vector<std::string> arguments; // "CATALOG" and "SOURCES" stand for the suite's files
    std::string startsWith;             // what every output of this writer begins with
};

const std::vector<Writer>& Writers() {
    static const std::vector<Writer> writers = {
        {"show text", {"show", "CATALOG", "0", "0", "0", "0", "0"}, ""},
        {"show json", {"show", "CATALOG", "0", "0", "0", "0", "0", "--format", "json"}, "{"},
        {"show pdf", {"show", "CATALOG", "0", "0", "0", "0", "0", "--format", "pdf"}, "%PDF-"},
        {"show png", {"show", "CATALOG", "0", "0", "0", "0", "0", "--format", "png"}, "\x89PNG"},
        {"show svg", {"show", "CATALOG", "0", "0", "0", "0", "0", "--format", "svg"}, "<?xml"},
        {"usage text", {"usage", "CATALOG", "SG4301"}, "SG4301\n"},
        {"usage json", {"usage", "CATALOG", "SG4301", "--format", "json"}, "{"},
        {"export csv", {"export", "CATALOG"}, "part,upc,"},
        {"export json", {"export", "CATALOG", "--format", "json"}, "[\n{"},
        {"export jsonl", {"export", "CATALOG", "--format", "jsonl"}, "{"},
        {"pack", {"pack", "SOURCES"}, ""},
    };
    return writers;
}

// What the path after "-o" is. RunCase has one branch for each value, and kTargets must list a
// value for the matrix to reach it.
enum class Target {
    kAbsent,
    kRegular,
    kSymlink,
    kReadOnlyFolder,
    kDevFull,
    kFifo,
    kStandardOutput,
    kTheInput, // the input catalogue under another name, or a file of the source tree
    kFullDisk,
};

const std::vector<std::pair<Target, std::string>> kTargets = {
    {Target::kAbsent, "absent"},       {Target::kRegular, "regular file"},
    {Target::kSymlink, "symlink"},     {Target::kReadOnlyFolder, "read-only folder"},
    {Target::kDevFull, "/dev/full"},   {Target::kFifo, "FIFO"},
    {Target::kStandardOutput, "-o -"}, {Target::kTheInput, "the input"},
    {Target::kFullDisk, "full disk"},
};

// Sorted because a directory is read in no particular order, and the result is compared with a
// fixed list. Hidden names are included, so a leftover temporary file shows up whatever it is
// called.
std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const fs::path& path) {
    // Zeroed first, so a path that cannot be examined gives mode 0 and fails the comparison. The
    // mask drops the file type bits: a regular file's 0100640 becomes 0640.
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

// The mode an ordinary newly created file gets. The umask can be read only by setting it, so it is
// cleared and put back at once. With a umask of 022 the result is 0666 & ~022 = 0644.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Reads a FIFO on a thread of its own while tarq writes it.
class FifoReader {
public:
    // Opening a FIFO for reading waits for a writer, hence the separate thread: the test itself
    // must go on to start tarq.
    explicit FifoReader(fs::path fifo) : fifo_(std::move(fifo)) {
        thread_ = std::thread([this] { contents_ = ReadFile(fifo_); });
    }
    // Unblocks the reader should tarq never have opened the FIFO, then waits for it.
    std::string Contents() {
        // O_NONBLOCK matters when the reader has already finished: a plain open for writing would
        // then wait for a new reader, while this one fails at once and is skipped.
        const int writer = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        // The join also orders the thread's write to contents_ before the read below, so no lock
        // is needed.
        thread_.join();
        return contents_;
    }

private:
    fs::path fifo_;
    std::string contents_;
    std::thread thread_;
};

class SafeOutputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        suite_ = MakeScratchDirectory("tarq_safe_output");
        // Some cases aim the output at a file inside the source tree, so the suite works on a
        // copy.
        fs::copy(SampleSourceDirectory(), suite_ / "sources", fs::copy_options::recursive);
        catalog_ = suite_ / "sample.x87";
        const TarqResult pack =
            RunTarq({"pack", (suite_ / "sources").string(), "-o", catalog_.string()});
        ASSERT_EQ(pack.exitStatus, 0) << pack.err;
        // Kept to prove, after a refused write onto the catalogue, that not one byte of it
        // changed.
        catalogBytes_ = ReadFile(catalog_);
    }
    static void TearDownTestSuite() { fs::remove_all(suite_); }

    void SetUp() override { folder_ = MakeScratchDirectory("tarq_safe_target"); }
    void TearDown() override {
        // The read-only case leaves the folder at 0555, from which an ordinary user cannot delete
        // entries; the owner's rights must return before the removal.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }

    // Builds the command line for one run. The "usage json" writer with output /t/output becomes:
    // usage, the catalogue's path, SG4301, --format, json, -o, /t/output.
    static std::vector<std::string> Arguments(const Writer& writer, const std::string& output) {
        std::vector<std::string> arguments;
        for (const std::string& argument : writer.arguments) {
            if (argument == "CATALOG")
                arguments.push_back(catalog_.string());
            else if (argument == "SOURCES")
                arguments.push_back((suite_ / "sources").string());
            else
                arguments.push_back(argument);
        }
        arguments.insert(arguments.end(), {"-o", output});
        return arguments;
    }

    static void ExpectOneLineFailure(const TarqResult& result, const Writer& writer) {
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        // rfind from position 0 can match only at the start, so this is a prefix test; for the
        // pack writer the line must begin "tarq pack: cannot write ".
        EXPECT_EQ(result.err.rfind("tarq " + writer.arguments[0] + ": cannot write ", 0), 0u)
            << result.err;
    }

    static void ExpectWritten(const TarqResult& result, const Writer& writer,
                              const std::string& contents) {
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_FALSE(contents.empty());
        EXPECT_NE(contents, kOldContents);
        EXPECT_EQ(contents.rfind(writer.startsWith, 0), 0u);
    }

    // Expects folder_ to be empty on entry and leaves its files there, so the caller must renew
    // the folder between two calls.
    void RunCase(const Writer& writer, Target target);

    // Static because SetUpTestSuite fills these once, before the first test; folder_ below belongs
    // to a single test.
    static inline fs::path suite_;
    static inline fs::path catalog_;
    static inline std::string catalogBytes_;
    fs::path folder_;
};

void SafeOutputTest::RunCase(const Writer& writer, Target target) {
    const fs::path file = folder_ / "output";
    switch (target) {
    case Target::kAbsent: {
        const TarqResult result = RunTarq(Arguments(writer, file.string()));
        ExpectWritten(result, writer, ReadFile(file));
        // A new file must get the mode the umask allows, not a tighter one carried over from a
        // temporary file.
        EXPECT_EQ(ModeOf(file), NewFileMode());
        EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"output"});
        return;
    }
    case Target::kRegular: {
        WriteFile(file, kOldContents);
        // A mode unlike the 0644 that a umask of 022 gives, so a replacement that lost the old
        // file's mode would be noticed.
        fs::permissions(file, static_cast<fs::perms>(0640));
        const TarqResult result = RunTarq(Arguments(writer, file.string()));
        ExpectWritten(result, writer, ReadFile(file));
        EXPECT_EQ(ModeOf(file), 0640u);
        EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"output"});
        return;
    }
    case Target::kSymlink: {
        // The link stays; the file it names is replaced, in its own folder.
        fs::create_directory(folder_ / "real");
        WriteFile(folder_ / "real" / "file", kOldContents);
        // The relative target is resolved from the link's own folder, so it names
        // folder_/real/file whatever tarq's working directory is.
        fs::create_symlink("real/file", folder_ / "link");
        const TarqResult result = RunTarq(Arguments(writer, (folder_ / "link").string()));
        ExpectWritten(result, writer, ReadFile(folder_ / "real" / "file"));
        EXPECT_TRUE(fs::is_symlink(folder_ / "link"));
        EXPECT_EQ(FolderEntries(folder_ / "real"), std::vector<std::string>{"file"});
        return;
    }
    case Target::kReadOnlyFolder: {
        if (::geteuid() == 0)
            return; // permissions do not stop root
        WriteFile(file, kOldContents);
        // The file itself stays writable; what 0555 forbids is adding or renaming entries in the
        // folder. Failure is therefore expected even though the old file could have been
        // overwritten in place.
        fs::permissions(folder_, static_cast<fs::perms>(0555));
        const TarqResult result = RunTarq(Arguments(writer, file.string()));
        ExpectOneLineFailure(result, writer);
        EXPECT_EQ(ReadFile(file), kOldContents);
        return;
    }
    case Target::kDevFull: {
        // This device can be opened like a file but answers each write with ENOSPC, so the error
        // has to come from writing, not from opening.
        const TarqResult result = RunTarq(Arguments(writer, "/dev/full"));
        ExpectOneLineFailure(result, writer);
        EXPECT_NE(result.err.find("No space left on device"), std::string::npos) << result.err;
        return;
    }
    case Target::kFifo: {
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        // The reader must be started before tarq, because RunTarq returns only when tarq ends and
        // tarq cannot finish writing a FIFO that nobody reads.
        FifoReader reader(file);
        const TarqResult result = RunTarq(Arguments(writer, file.string()));
        ExpectWritten(result, writer, reader.Contents());
        return;
    }
    case Target::kStandardOutput: {
        const TarqResult result = RunTarq(Arguments(writer, "-"));
        ExpectWritten(result, writer, result.out);
        // "-" must mean the stream and not a file of that name, and no temporary file may appear
        // here.
        EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{});
        return;
    }
    case Target::kTheInput: {
        // Of the writers only pack reads a folder, so its input is a file of the tree; the others
        // read the catalogue.
        if (writer.arguments[1] == "SOURCES") {
            const fs::path header = suite_ / "sources" / "header.txt";
            const std::string before = ReadFile(header);
            const TarqResult result = RunTarq(Arguments(writer, header.string()));
            ExpectOneLineFailure(result, writer);
            EXPECT_EQ(ReadFile(header), before);
            // A link from outside into the tree is refused as well.
            fs::create_symlink(suite_ / "sources" / "new.x87", folder_ / "into-sources");
            ExpectOneLineFailure(RunTarq(Arguments(writer, (folder_ / "into-sources").string())),
                                 writer);
            EXPECT_FALSE(fs::exists(suite_ / "sources" / "new.x87"));
            return;
        }
        // The same file by device and inode, not by name.
        fs::create_hard_link(catalog_, folder_ / "alias.x87");
        const TarqResult result = RunTarq(Arguments(writer, (folder_ / "alias.x87").string()));
        ExpectOneLineFailure(result, writer);
        EXPECT_NE(result.err.find("it is the input catalogue"), std::string::npos) << result.err;
        EXPECT_EQ(ReadFile(catalog_), catalogBytes_);
        return;
    }
    case Target::kFullDisk: {
        WriteFile(file, kOldContents);
        // The limit binds the file that captures standard error too, which is why the message must
        // fit in kFullDiskBytes as well.
        const TarqResult result =
            RunTarqWithFileSizeLimit(Arguments(writer, file.string()), kFullDiskBytes);
        ExpectOneLineFailure(result, writer);
        EXPECT_EQ(ReadFile(file), kOldContents);
        EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"output"});
        return;
    }
    }
}

// Runs 11 writers against 9 targets, 99 cases in all. The trace names the pair in a failure
// message. A failed ASSERT inside RunCase leaves only that call, so the folder is still renewed
// and the next case runs. The last SetUp is matched by the TearDown that the framework calls
// itself.
TEST_F(SafeOutputTest, EveryWriterReplacesOnlyOnSuccessAndReportsEveryFailure) {
    for (const Writer& writer : Writers()) {
        for (const auto& [target, name] : kTargets) {
            SCOPED_TRACE(writer.label + " to " + name);
            RunCase(writer, target);
            TearDown();
            SetUp();
        }
    }
}

TEST_F(SafeOutputTest, AFailedWriteToStandardOutputExitsWithAMessage) {
    const fs::path errors = folder_ / "errors";
    // Most of these reach standard output by default, the last one through "-o -"; both ways must
    // report the failure.
    for (const std::string& command :
         {"list " + catalog_.string(), "check " + catalog_.string(),
          "usage " + catalog_.string() + " SG4301", "export " + catalog_.string(),
          "show " + catalog_.string() + " 0 0 0 0 0 --format png -o -"}) {
        SCOPED_TRACE(command);
        const std::string line =
            "'" TARQ_EXECUTABLE "' " + command + " >/dev/full 2>'" + errors.string() + "'";
        // A shell is needed for the two redirections. It passes on tarq's exit code, and system()
        // returns that in the form waitpid uses, hence the macros below.
        const int status = std::system(line.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        const std::string err = ReadFile(errors);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(": cannot write standard output: No space left on device"),
                  std::string::npos)
            << err;
    }
}

// Several outputs: when the last one cannot be put in place, the first is put back.
TEST_F(SafeOutputTest, OutputsCommittedTogetherAreAllWrittenOrNone) {
    const fs::path first = folder_ / "first";
    const fs::path second = folder_ / "second";
    WriteFile(first, kOldContents);
    // Stages new contents for both names without committing them. ASSERT needs a function that
    // returns void and leaves only that function, so a failure here does not stop the calling test
    // by itself.
    const auto openBoth = [&](std::vector<OutputFile>& outputs) {
        std::string error;
        outputs.resize(2);
        ASSERT_TRUE(outputs[0].Open(first.string(), error)) << error;
        ASSERT_TRUE(outputs[1].Open(second.string(), error)) << error;
        ASSERT_TRUE(outputs[0].Write("new first", error)) << error;
        ASSERT_TRUE(outputs[1].Write("new second", error)) << error;
    };

    std::vector<OutputFile> outputs;
    openBoth(outputs);
    // A folder takes the second name after it was staged, so its rename fails.
    WriteFile(second / "inside", "");
    std::string error;
    // The first output could be put in place, the second not, since a file cannot be renamed over
    // a folder. The old text must therefore be back under the first name.
    EXPECT_FALSE(CommitTogether(outputs, error));
    EXPECT_EQ(error, "cannot write " + second.string() + ": Is a directory");
    EXPECT_EQ(ReadFile(first), kOldContents);
    // Destroying the outputs comes before the listing, so that anything they clean up at the end
    // of their life is gone by then.
    outputs.clear();
    EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"first", "second"}));

    // With the folder gone, the second name is free again. This round covers one output that
    // replaces a file and one that creates it.
    fs::remove_all(second);
    openBoth(outputs);
    EXPECT_TRUE(CommitTogether(outputs, error)) << error;
    EXPECT_EQ(ReadFile(first), "new first");
    EXPECT_EQ(ReadFile(second), "new second");
    outputs.clear();
    EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"first", "second"}));
}

// Outputs and old files of several megabytes, whose disk writes are started as they are
// written and whose old pages are dropped before they are replaced: the old file's contents
// stay whole until the commit, and the new ones arrive whole.
TEST_F(SafeOutputTest, ALargeFileIsReplacedWholeOrNotAtAll) {
    const fs::path file = folder_ / "large";
    const std::string old(9 << 20, 'o');
    WriteFile(file, old);
    std::string fresh;
    // Appends blocks of 1 MiB until there are 20, filled with 'a' to 't'. As each block has its
    // own letter, one that is lost, repeated or out of order makes the final comparison fail.
    for (int k = 0; fresh.size() < (20u << 20); ++k)
        fresh += std::string(std::size_t{1} << 20, static_cast<char>('a' + k));

    const auto write = [&](OutputFile& output) {
        std::string error;
        ASSERT_TRUE(output.Open(file.string(), error)) << error;
        // Hands over 1 MiB at a time, so the contents arrive through 20 separate writes.
        for (std::size_t at = 0; at < fresh.size(); at += std::size_t{1} << 20)
            ASSERT_TRUE(output.Write(std::string_view(fresh).substr(at, 1 << 20), error)) << error;
    };
    {
        // Goes out of scope without Commit, which must leave the old 9 MiB untouched and remove
        // the staged data.
        OutputFile abandoned;
        write(abandoned);
    }
    EXPECT_EQ(ReadFile(file), old);
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"large"});

    OutputFile output;
    write(output);
    std::string error;
    ASSERT_TRUE(output.Commit(error)) << error;
    EXPECT_EQ(ReadFile(file), fresh);
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"large"});
}

// The limit applies to each file unpack writes, so one of them fails part way. The message must
// name a path inside the requested folder, and neither that folder nor a temporary one may remain.
TEST_F(SafeOutputTest, UnpackAppearsWholeOrNotAtAll) {
    const fs::path sources = folder_ / "sources";
    TarqResult result = RunTarqWithFileSizeLimit(
        {"unpack", catalog_.string(), "-o", sources.string()}, kFullDiskBytes);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_EQ(result.err.rfind("tarq unpack: cannot write " + sources.string() + "/", 0), 0u)
        << result.err;
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{});

    // An empty folder is filled and keeps its mode.
    fs::create_directory(sources);
    // Set by hand to something other than the usual 0755, so a folder that was swapped for a new
    // one would give itself away.
    fs::permissions(sources, static_cast<fs::perms>(0750));
    result = RunTarq({"unpack", catalog_.string(), "-o", sources.string()});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(ReadFile(sources / "header.txt"), ReadFile(suite_ / "sources" / "header.txt"));
    EXPECT_EQ(ModeOf(sources), 0750u);
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"sources"});

    // A folder of files cannot go to a stream, so "-" must be refused with a one-line message.
    result = RunTarq({"unpack", catalog_.string(), "-o", "-"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

} // namespace
} // namespace tarq::cli::testing
