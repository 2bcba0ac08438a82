#include "page/stream_words.h"

#include <charconv>
#include <sstream>
#include <streambuf>

namespace tarq {
namespace {

using Traits = std::char_traits<char>;

// White space of the classic locale.
bool IsSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

bool IsSign(int c) {
    return c == '+' || c == '-';
}

// A failure of the stream's source, handled as the stream's own extraction handles it: the
// stream goes bad, and the exception goes on only when the stream was asked to throw for that.
void SetBadAfterException(std::istream& in) {
    if (in.exceptions() & std::ios::badbit)
        throw;
    in.setstate(std::ios::badbit);
}

} // namespace

bool StreamWords::Ready() {
    if (!in_.good()) {
        in_.setstate(std::ios::failbit);
        return false;
    }
    try {
        std::streambuf& buffer = *in_.rdbuf();
        int c = buffer.sgetc();
        while (c != Traits::eof() && IsSpace(c))
            c = buffer.snextc();
        if (c != Traits::eof())
            return true;
        in_.setstate(std::ios::eofbit | std::ios::failbit);
    } catch (...) {
        // Failing while it skips white space, the stream has also read nothing.
        SetBadAfterException(in_);
        in_.setstate(std::ios::failbit);
    }
    return false;
}

void StreamWords::TakeNumberRun() {
    std::streambuf& buffer = *in_.rdbuf();
    run_.clear();
    int c = buffer.sgetc();
    if (IsSign(c)) {
        run_ += static_cast<char>(c);
        c = buffer.snextc();
    }
    bool digits = false, point = false, exponent = false;
    while (c != Traits::eof()) {
        if (IsDigit(c)) {
            digits = true;
        } else if (c == '.' && !point && !exponent) {
            point = true;
        } else if ((c == 'e' || c == 'E') && digits && !exponent) {
            exponent = true;
            run_ += 'e';
            c = buffer.snextc();
            if (IsSign(c)) {
                run_ += static_cast<char>(c);
                c = buffer.snextc();
            }
            continue;
        } else {
            return;
        }
        run_ += static_cast<char>(c);
        c = buffer.snextc();
    }
    in_.setstate(std::ios::eofbit);
}

bool StreamWords::Number(float& value) {
    if (!Ready())
        return false;
    try {
        TakeNumberRun();
    } catch (...) {
        SetBadAfterException(in_);
        return false;
    }
    // An operator or other word where a number may stand: nothing consumed, nothing to convert.
    if (run_.empty()) {
        in_.setstate(std::ios::failbit);
        return false;
    }
    const char* const end = run_.data() + run_.size();
    float converted = 0;
    const auto [stop, error] = std::from_chars(run_.data(), end, converted);
    if (error == std::errc() && stop == end) {
        value = converted;
        return true;
    }
    // The rare forms (a leading plus, a number out of range, a run that is no number) are
    // converted by a stream of their own, which reads the run just as far and fails alike.
    std::istringstream alone(run_);
    if (alone >> value)
        return true;
    in_.setstate(std::ios::failbit);
    return false;
}

bool StreamWords::Word(std::string& word) {
    word.clear();
    if (!Ready())
        return false;
    try {
        std::streambuf& buffer = *in_.rdbuf();
        int c = buffer.sgetc();
        while (c != Traits::eof() && !IsSpace(c)) {
            word += static_cast<char>(c);
            c = buffer.snextc();
        }
        if (c == Traits::eof())
            in_.setstate(std::ios::eofbit);
    } catch (...) {
        SetBadAfterException(in_);
    }
    return static_cast<bool>(in_);
}

} // namespace tarq
