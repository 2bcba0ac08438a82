#pragma once

// A caller-driven reader of the catalogue's tagged text. It reads the bytes that the mode
// passes as one run from the source's buffered window, every other byte one at a time, and
// reports where it stands through a state word; callers ask for the next token, compare a
// name, read a value, and check the state after each step. It builds no tokens and no tree.
//
// Accepted syntax: start tags "<name attr='v' attr2=\"w\">" or ".../>", end tags "</name>"
// without blanks, the entities &lt; &gt; &amp; &apos; &quot;, comments "<-- ... -->" and
// processing instructions "<?name body?>". Only 7-bit text: TAB, LF, CR and 32 to 127.

#include "catalogue/char_source.h"
#include "catalogue/plain_element.h"
#include "catalogue/tag_class_table.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace tarq {

class TagReader : public TagClassTable {
public:
    // `mode` values: which class bit lets a byte pass silently.
    static constexpr int kPrologMode = 32;
    static constexpr int kContentMode = 1;
    static constexpr int kValueMode = 4;
    static constexpr int kTagMode = 8;
    static constexpr int kBodyMode = 128;

    // `state` values and flags.
    static constexpr int kNothingRead = 0;
    static constexpr int kStartTag = 1;      // "<" and the first letter of a name were read
    static constexpr int kAttribute = 2;     // inside a start tag; an attribute name is next
    static constexpr int kValue = 4;         // after the opening quote of a value
    static constexpr int kContent = 8;       // after the ">" of a start or end tag
    static constexpr int kEndTag = 16;       // "</" was read; the end-tag name is next
    static constexpr int kEmptyElement = 24; // "/>" closed the start tag
    static constexpr int kComment = 32;
    static constexpr int kPiName = 64;
    static constexpr int kPiBody = 128;
    static constexpr int kEntityFlag = 512;
    static constexpr int kErrorFlag = 1024;
    static constexpr int kEndOfInputFlag = 2048;
    static constexpr int kBrokenFlag = 4096;

    // What Match returns when the input held exactly the name.
    static constexpr std::size_t kMatched = std::string_view::npos;

    // Reads `input`, or the standard input when it is null.
    explicit TagReader(CharSource* input = nullptr);
    ~TagReader() override;

    TagReader(const TagReader&) = delete;
    TagReader& operator=(const TagReader&) = delete;

    // Starts over: nothing read, prolog mode (only whitespace before the first tag).
    void Reset();

    // Reads to the next token boundary and returns the state.
    int Next();

    // Compares the coming input with `name`. Returns kMatched when the input holds exactly
    // `name` followed by a byte that the mode does not pass; that byte is then handled as by
    // Next, so the state says what followed (check it). Otherwise returns the position in
    // `name` of the first differing byte, with the bytes before it consumed and the differing
    // one put back; name.size() when the input name goes on. Callers chain names that share a
    // prefix on this position.
    std::size_t Match(std::string_view name);

    // Appends every byte the mode passes (the rest of a name, a value, text), entities
    // replaced, up to the next token boundary, and returns the state. A comment or processing
    // instruction met in text adds one "?".
    int ReadValue(std::string& text);

    // In state 2, skips the remaining attributes with their values. Returns the state when it
    // is then 8 or 24, otherwise 0.
    int SkipAttributes();

    // Starts reading an attribute value directly from the input, as after an opening quote.
    void BeginValue();

    // In state 1 (exactly): reads the element that follows in place when it is empty, plain
    // and all in the input's buffered window (see PlainElement), or gives null. Consumes
    // nothing; the element stays valid until the next read.
    const PlainElement* PeekPlainElement() {
        if (state_ != kStartTag ||
            !plainElement_.Read(*this, input_->WindowNext(), input_->WindowEnd()))
            return nullptr;
        return &plainElement_;
    }
    // Consumes the element PeekPlainElement has just read: the reader then stands where
    // reading it byte by byte leaves it (state 24, after its "/>").
    void SkipPlainElement(const PlainElement& element);

    // Where the reader stands, for a reader that reads a stretch of its input again.
    struct Mark {
        std::int64_t position;
        int state;
        int mode;
        char quote;
    };
    Mark Here() const { return {input_->Position(), state_, mode_, quote()}; }
    // Returns to a mark taken on the same input, which must be able to seek there; false
    // (and the reader where it was) when it cannot.
    bool ReturnTo(const Mark& mark);

    int State() const { return state_; }
    int Mode() const { return mode_; }
    bool Failed() const { return (state_ & kErrorFlag) != 0; }

    // The input the reader takes its bytes from; users may point it elsewhere for a while
    // and restore it afterwards (see ScopedReaderInput).
    CharSource* input() const { return input_; }
    void SetInput(CharSource* input) { input_ = input; }

private:
    const char* PassingRunEnd() const;
    int Step(int ch);
    int OpenTag();
    int FinishStartTag(int ch);
    int InTag(int ch);
    int AfterAttributeName(int ch);
    int AfterPiName(int ch);
    int ReadEntity();
    int InBody(int ch);
    int Error(int ch);
    int Broken();

    CharSource* input_;
    std::map<std::string, std::string, std::less<>> entities_;
    std::map<std::string, std::string, std::less<>>::const_iterator foundEntity_;
    int state_ = kNothingRead;
    int mode_ = kPrologMode;
    PlainElement plainElement_;
};

// "0x" and the state word in lower-case hexadecimal, as every diagnostic prints a state.
std::string StateHex(int state);

} // namespace tarq
