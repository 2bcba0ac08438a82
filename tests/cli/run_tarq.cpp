/*
 * Runs a program in a child process with its output and error streams sent to two temporary files,
 * waits for it to end, then hands back the exit status and both texts. Files take the place of
 * pipes, so a child that prints a lot cannot block on a full pipe while the parent sits in
 * waitpid.
 */
#include "tests/cli/run_tarq.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarq::cli::testing {
namespace {

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    return text;
}

// A temporary file that the child writes one stream into; read back after it exits.
struct CaptureFile {
    CaptureFile() {
        char name[] = "/tmp/tarq_capture_XXXXXX";
        fd = mkstemp(name);
        // The file lives on while a descriptor is open, so dropping its name here leaves nothing
        // to clean up.
        unlink(name);
    }
    ~CaptureFile() { close(fd); }
    std::string Contents() const {
        // The child's descriptors share this file offset, which its writes left at the end;
        // without the seek nothing would be read.
        lseek(fd, 0, SEEK_SET);
        return ReadAll(fd);
    }
    int fd;
};

TarqResult Run(const std::string& program, const std::vector<std::string>& arguments,
               rlim_t fileSizeLimit) {
    CaptureFile out;
    CaptureFile err;
    // The pointers lead into `name` and `words`, so both must stay unchanged until execv.
    std::vector<char*> argv;
    std::string name = program;
    argv.push_back(name.data());
    std::vector<std::string> words = arguments;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        dup2(out.fd, STDOUT_FILENO);
        dup2(err.fd, STDERR_FILENO);
        if (fileSizeLimit != RLIM_INFINITY) {
            // The write past the limit then fails with an error instead of ending the process.
            std::signal(SIGXFSZ, SIG_IGN);
            // The limit and the ignored signal both survive execv.
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execv(program.c_str(), argv.data());
        // _exit skips the exit handlers and stdio buffers copied from the parent.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);

    TarqResult result;
    // A child ended by a signal has no exit code and gives -1.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = out.Contents();
    result.err = err.Contents();
    return result;
}

} // namespace

TarqResult RunTarq(const std::vector<std::string>& arguments) {
    return Run(TARQ_EXECUTABLE, arguments, RLIM_INFINITY);
}

TarqResult RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
    return Run(program, arguments, RLIM_INFINITY);
}

TarqResult RunTarqWithFileSizeLimit(const std::vector<std::string>& arguments, std::size_t bytes) {
    return Run(TARQ_EXECUTABLE, arguments, static_cast<rlim_t>(bytes));
}

} // namespace tarq::cli::testing
