/*
 * Feeds a CharSource from a standard stream through one fixed buffer, keeping streamOffset_ at the
 * stream position where the next block starts. Refill and SeekOutsideWindow both move that offset
 * and the window together.
 */
#include "catalogue/stream_char_source.h"

#include <iostream>

namespace tarq {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

} // namespace

StreamCharSource::StreamCharSource(std::istream& stream) : stream_(stream), buffer_(kBlockSize) {
    const std::istream::pos_type start = stream_.tellg();
    if (start == std::istream::pos_type(-1)) {
        // A stream that cannot tell its position is read from offset 0, with no size set.
        stream_.clear();
        SetWindow(buffer_.data(), buffer_.data(), 0);
        return;
    }
    streamOffset_ = static_cast<std::int64_t>(start);
    SetWindow(buffer_.data(), buffer_.data(), streamOffset_);
    stream_.seekg(0, std::ios::end);
    const std::istream::pos_type end = stream_.tellg();
    if (end != std::istream::pos_type(-1))
        SetSize(static_cast<std::int64_t>(end));
    stream_.clear();
    stream_.seekg(start);
}

StreamCharSource::~StreamCharSource() = default;

bool StreamCharSource::Refill() {
    stream_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    // The last block may be short and still counts: 70000 bytes arrive as 65536, then 4464, then
    // 0, which fails.
    const std::streamsize count = stream_.gcount();
    const std::int64_t offset = streamOffset_;
    SetWindow(buffer_.data(), buffer_.data() + count, offset);
    streamOffset_ += count;
    if (count > 0)
        return true;
    MarkFailed();
    return false;
}

bool StreamCharSource::SeekOutsideWindow(std::int64_t offset) {
    // A short read leaves end and fail flags that would make seekg fail.
    stream_.clear();
    stream_.seekg(static_cast<std::streamoff>(offset));
    if (!stream_) {
        stream_.clear();
        return false;
    }
    streamOffset_ = offset;
    SetWindow(buffer_.data(), buffer_.data(), offset);
    return true;
}

CharSource& StandardInputSource() {
    static StreamCharSource source(std::cin);
    return source;
}

} // namespace tarq
