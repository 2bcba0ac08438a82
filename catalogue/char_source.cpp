/*
 * Moves and copies through the current window of a byte source, turning to the concrete source
 * only when the window does not suffice. Seek repositions within the window where it can, and Read
 * drains window after window.
 */
#include "catalogue/char_source.h"

#include <algorithm>

namespace tarq {

CharSource::~CharSource() = default;

bool CharSource::Seek(std::int64_t offset) {
    if (offset < 0 || (size_ >= 0 && offset > size_))
        return false;
    failed_ = false;
    const std::int64_t windowLength = end_ - begin_;
    // The window's end counts as inside: with 50 bytes from offset 100, seeking to 150 leaves the
    // window used up, and the next read refills it.
    if (offset >= windowOffset_ && offset - windowOffset_ <= windowLength) {
        next_ = begin_ + (offset - windowOffset_);
        return true;
    }
    return SeekOutsideWindow(offset);
}

bool CharSource::Read(std::string& out, std::size_t count) {
    while (count > 0) {
        if (next_ == end_ && !Refill())
            return false;
        const std::size_t available = static_cast<std::size_t>(end_ - next_);
        const std::size_t taken = std::min(available, count);
        out.append(next_, taken);
        next_ += taken;
        count -= taken;
    }
    return true;
}

} // namespace tarq
