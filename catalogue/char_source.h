#pragma once

// The byte input of the tag reader and of the catalogue file reader: read one byte, put one
// byte back, and (for the file) seek and report the position. The bytes come through a window
// that the concrete source refills, so reading a byte is an inline pointer step and the only
// virtual call happens once per window.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarq {

class CharSource {
public:
    // What Get returns at the end of the input.
    static constexpr int kEnd = -1;

    virtual ~CharSource();

    CharSource(const CharSource&) = delete;
    CharSource& operator=(const CharSource&) = delete;

    // The next byte as 0 to 255, or kEnd when there is none (which also marks the source as
    // failed until the next Seek or ClearFailure).
    int Get() {
        if (next_ == end_ && !Refill())
            return kEnd;
        return static_cast<unsigned char>(*next_++);
    }

    // Puts back the byte that the last Get returned; putting back kEnd does nothing. Only one
    // byte can be put back between two Get calls.
    void PutBack(int ch) {
        if (ch != kEnd)
            --next_;
    }

    // The absolute offset of the byte that the next Get returns.
    std::int64_t Position() const { return windowOffset_ + (next_ - begin_); }

    // The total number of bytes, or -1 when the source cannot tell.
    std::int64_t Size() const { return size_; }

    // Moves to an absolute offset and clears the failure mark. False (and nothing moved) when
    // the offset is negative or past the end of the input.
    bool Seek(std::int64_t offset);

    // Appends the next `count` bytes to `out`. False when the input ended first; the bytes
    // read until then are appended all the same.
    bool Read(std::string& out, std::size_t count);

    // The bytes of the current window not read yet, for readers that scan a run of bytes at
    // once instead of calling Get for each; Skip then consumes what they took. The window
    // may be empty while there is more input: Get refills it.
    const char* WindowNext() const { return next_; }
    const char* WindowEnd() const { return end_; }
    // Consumes the window's bytes up to `next`, a pointer from WindowNext to WindowEnd.
    void Skip(const char* next) { next_ = next; }

    // Whether a read ran past the end of the input since the last Seek or ClearFailure.
    bool Failed() const { return failed_; }
    void ClearFailure() { failed_ = false; }

protected:
    CharSource() = default;

    // Makes [begin, end) the window; `offset` is the absolute offset of `begin`.
    void SetWindow(const char* begin, const char* end, std::int64_t offset) {
        begin_ = begin;
        next_ = begin;
        end_ = end;
        windowOffset_ = offset;
    }
    void SetSize(std::int64_t size) { size_ = size; }
    void MarkFailed() { failed_ = true; }

    // Called when the window is used up: sets the window that continues at Position() and
    // returns true, or marks the source failed and returns false at the end of the input.
    virtual bool Refill() = 0;

    // Called by Seek for an offset outside the current window (already checked against the
    // size when the size is known): sets a window that starts at `offset`, possibly empty.
    virtual bool SeekOutsideWindow(std::int64_t offset) = 0;

private:
    const char* begin_ = nullptr;
    const char* next_ = nullptr;
    const char* end_ = nullptr;
    std::int64_t windowOffset_ = 0;
    std::int64_t size_ = -1;
    bool failed_ = false;
};

} // namespace tarq
