#pragma once

// A buffered byte source over a binary input stream, normally the catalogue file opened in
// binary mode. Reads the stream in large blocks; seeks within the current block cost nothing.

#include "catalogue/char_source.h"

#include <istream>
#include <vector>

namespace tarq {

class StreamCharSource : public CharSource {
public:
    // Reads `stream` from its current position; the stream must outlive the source and is
    // not read by anyone else meanwhile. The size is known when the stream can seek.
    explicit StreamCharSource(std::istream& stream);
    ~StreamCharSource() override;

protected:
    bool Refill() override;
    bool SeekOutsideWindow(std::int64_t offset) override;

private:
    std::istream& stream_;
    std::vector<char> buffer_;
    // The offset where the next block read from the stream starts.
    std::int64_t streamOffset_ = 0;
};

// A source over the standard input, for readers constructed without an input.
CharSource& StandardInputSource();

} // namespace tarq
