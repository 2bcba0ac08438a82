#pragma once

// Numbers and words taken from a std::istream exactly as its own `>> float` and
// `>> std::string` take them in the classic locale: the same bytes consumed, the same values,
// the same state left on the stream. The bytes are read straight from the stream's buffer
// rather than through the locale's number parser, which costs many calls per character.

#include <cstddef>
#include <istream>
#include <string>

namespace tarq {

class StreamWords {
public:
    explicit StreamWords(std::istream& in) : in_(in) {}

    // As `in >> value`: skips white space, consumes the longest run that has the form of a
    // decimal number and converts it. False, with the stream failed, when the run is no
    // number (what it consumed stays consumed), the number is out of range, or the stream
    // has ended.
    bool Number(float& value);
    // As `in >> word` into `word`.
    bool Word(std::string& word);

private:
    // Skips white space as the stream's sentry does; false, with the stream's state set, when
    // the stream cannot be read from here.
    bool Ready();
    // Consumes the run of a number's form as the stream's number parsing does: a sign, digits
    // with one decimal point, an exponent after a digit. Sets end of file when it meets it.
    void TakeNumberRun();

    std::istream& in_;
    std::string run_;
};

} // namespace tarq
