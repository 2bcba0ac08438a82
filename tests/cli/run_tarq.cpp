#include "tests/cli/run_tarq.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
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
        unlink(name);
    }
    ~CaptureFile() { close(fd); }
    std::string Contents() const {
        lseek(fd, 0, SEEK_SET);
        return ReadAll(fd);
    }
    int fd;
};

} // namespace

TarqResult RunTarq(const std::vector<std::string>& arguments) {
    return RunProgram(TARQ_EXECUTABLE, arguments);
}

TarqResult RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
    CaptureFile out;
    CaptureFile err;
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
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);

    TarqResult result;
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = out.Contents();
    result.err = err.Contents();
    return result;
}

} // namespace tarq::cli::testing
