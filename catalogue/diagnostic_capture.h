#pragma once

// Collects what is written to a stream (the catalogue's diagnostic stream, whatever it is)
// while it lives, so that a sweep can give each fault's message a line of its own.

#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

namespace tarq {

// What `stream` collected since the last call, without its line end; the stream is emptied.
std::string TakeDiagnostic(std::ostringstream& stream);

class DiagnosticCapture {
public:
    explicit DiagnosticCapture(std::ostream& stream)
        : stream_(stream), previous_(stream.rdbuf(collected_.rdbuf())) {}
    ~DiagnosticCapture() { stream_.rdbuf(previous_); }

    DiagnosticCapture(const DiagnosticCapture&) = delete;
    DiagnosticCapture& operator=(const DiagnosticCapture&) = delete;

    // What was written since the last call, without its line end.
    std::string Take() { return TakeDiagnostic(collected_); }

private:
    std::ostringstream collected_;
    std::ostream& stream_;
    std::streambuf* previous_;
};

} // namespace tarq
