#include "catalogue/tag_reader.h"

#include "catalogue/stream_char_source.h"

#include <algorithm>

namespace tarq {
namespace {

// What Step tells ReadValue to append besides the bytes the mode passes.
constexpr int kAppendDash = 33;
constexpr int kAppendTwoDashes = 34;
constexpr int kAppendQuestionMark = 128;
constexpr int kAppendEntity = 512;

} // namespace

TagReader::TagReader(CharSource* input)
    : input_(input != nullptr ? input : &StandardInputSource()), entities_{{"lt", "<"},
                                                                           {"gt", ">"},
                                                                           {"amp", "&"},
                                                                           {"apos", "'"},
                                                                           {"quot", "\""}},
      foundEntity_(entities_.end()) {
    Reset();
}

TagReader::~TagReader() = default;

void TagReader::Reset() {
    state_ = kNothingRead;
    mode_ = kPrologMode;
}

// The end of the run of buffered bytes that the mode passes, from the next byte on. Scanning
// the window with a local pointer keeps the loop in registers; the byte after the run (or
// the next window) is then read with Get, as one byte at a time would be.
const char* TagReader::PassingRunEnd() const {
    const char* next = input_->WindowNext();
    const char* const end = input_->WindowEnd();
    while (next != end && (ClassOf(static_cast<unsigned char>(*next)) & mode_) != 0)
        ++next;
    return next;
}

int TagReader::Next() {
    for (;;) {
        input_->Skip(PassingRunEnd());
        const int ch = input_->Get();
        if ((ClassOf(ch) & mode_) != 0)
            continue;
        if (Step(ch) == 0)
            return state_;
    }
}

std::size_t TagReader::Match(std::string_view name) {
    const char* const next = input_->WindowNext();
    if (static_cast<std::size_t>(input_->WindowEnd() - next) > name.size()) {
        // The name and the byte after it are buffered: compare in place.
        const auto position = static_cast<std::size_t>(
            std::mismatch(name.begin(), name.end(), next).first - name.begin());
        input_->Skip(next + position);
        if (position < name.size())
            return position;
    } else {
        for (std::size_t position = 0; position < name.size(); ++position) {
            const int ch = input_->Get();
            if (ch != static_cast<unsigned char>(name[position])) {
                input_->PutBack(ch);
                return position;
            }
        }
    }
    const int delimiter = input_->Get();
    if ((ClassOf(delimiter) & mode_) != 0) {
        input_->PutBack(delimiter);
        return name.size();
    }
    // The delimiter must end the token; anything that asks for text to be kept means the
    // reader was used in a mode where a name cannot end.
    if (Step(delimiter) != 0)
        state_ |= kBrokenFlag | kErrorFlag;
    return kMatched;
}

int TagReader::ReadValue(std::string& text) {
    for (;;) {
        const char* const run = input_->WindowNext();
        const char* const runEnd = PassingRunEnd();
        text.append(run, runEnd);
        input_->Skip(runEnd);
        const int ch = input_->Get();
        if ((ClassOf(ch) & mode_) != 0) {
            text += static_cast<char>(ch);
            continue;
        }
        switch (Step(ch)) {
        case 0:
            return state_;
        case kAppendDash:
            text += '-';
            break;
        case kAppendTwoDashes:
            text += "--";
            break;
        case kAppendQuestionMark:
            text += '?';
            break;
        case kAppendEntity:
            text += foundEntity_->second;
            break;
        default:
            break;
        }
    }
}

int TagReader::SkipAttributes() {
    while (state_ == kAttribute) {
        if (Next() != kValue)
            break;
        Next();
    }
    if (state_ == kContent || state_ == kEmptyElement)
        return state_;
    return 0;
}

void TagReader::BeginValue() {
    state_ = kValue;
    mode_ = kValueMode;
}

void TagReader::SkipPlainElement(const PlainElement& element) {
    input_->Skip(element.end());
    state_ = kEmptyElement;
    mode_ = kContentMode;
}

bool TagReader::ReturnTo(const Mark& mark) {
    if (!input_->Seek(mark.position))
        return false;
    state_ = mark.state;
    mode_ = mark.mode;
    SetQuote(mark.quote);
    return true;
}

// Handles one byte that the mode did not pass. Returns 0 at a token boundary or after an
// error, otherwise what ReadValue has to append.
int TagReader::Step(int ch) {
    switch (mode_) {
    case kPrologMode:
        if (ch == '<')
            return OpenTag();
        return Error(ch);
    case kContentMode:
        if (ch == '&')
            return ReadEntity();
        if (ch == '<')
            return OpenTag();
        return Error(ch);
    case kValueMode:
        if (ch == static_cast<unsigned char>(quote()))
            return FinishStartTag(input_->Get());
        if (ch == '&')
            return ReadEntity();
        return Error(ch);
    case kTagMode:
        return InTag(ch);
    case kBodyMode:
        return InBody(ch);
    default:
        return Broken();
    }
}

// After "<": a start tag, an end tag, a comment or a processing instruction.
int TagReader::OpenTag() {
    const int ch = input_->Get();
    if ((ClassOf(ch) & kNameStart) != 0) {
        input_->PutBack(ch);
        state_ = (state_ & ~(kContent | kEndTag)) | kStartTag;
        mode_ = kTagMode;
        return 0;
    }
    if (ch == '/') {
        const int next = input_->Get();
        if ((ClassOf(next) & kNameStart) == 0)
            return Error(next);
        input_->PutBack(next);
        state_ = (state_ & ~kContent) | kEndTag;
        mode_ = kTagMode;
        return 0;
    }
    if (ch == '-') {
        const int next = input_->Get();
        if (next != '-')
            return Error(next);
        state_ = (state_ & ~kEndTag) | kComment;
        mode_ = kBodyMode;
        Next();
        return Failed() ? 0 : kAppendQuestionMark;
    }
    if (ch == '?') {
        const int next = input_->Get();
        if ((ClassOf(next) & kNameStart) == 0)
            return Error(next);
        input_->PutBack(next);
        state_ = (state_ & ~kEndTag) | kPiName;
        mode_ = kTagMode;
        Next();
        if (Failed())
            return 0;
        // A processing instruction needs a body after its name.
        if ((state_ & kPiBody) == 0)
            return Broken();
        Next();
        return Failed() ? 0 : kAppendQuestionMark;
    }
    return Error(ch);
}

// After the name or a value inside a start tag: ">", "/>" or whitespace and the next
// attribute name.
int TagReader::FinishStartTag(int ch) {
    for (;;) {
        if (ch == '/') {
            const int next = input_->Get();
            if (next != '>')
                return Error(next);
            state_ = (state_ & ~(kStartTag | kValue)) | kEmptyElement;
            mode_ = kContentMode;
            return 0;
        }
        if (ch == '>') {
            state_ = (state_ & ~(kStartTag | kValue)) | kContent;
            mode_ = kContentMode;
            return 0;
        }
        if ((ClassOf(ch) & kWhitespace) == 0)
            return Error(ch);
        do {
            ch = input_->Get();
        } while ((ClassOf(ch) & kWhitespace) != 0);
        if ((ClassOf(ch) & kNameStart) != 0) {
            input_->PutBack(ch);
            state_ = (state_ & ~(kStartTag | kValue)) | kAttribute;
            mode_ = kTagMode;
            return 0;
        }
    }
}

int TagReader::InTag(int ch) {
    if ((state_ & kStartTag) != 0)
        return FinishStartTag(ch);
    if ((state_ & kAttribute) != 0)
        return AfterAttributeName(ch);
    if ((state_ & kEndTag) != 0) {
        if (ch != '>')
            return Error(ch);
        state_ = (state_ & ~kEndTag) | kContent;
        mode_ = kContentMode;
        return 0;
    }
    if ((state_ & kPiName) != 0)
        return AfterPiName(ch);
    return Broken();
}

// After an attribute name: optional whitespace, "=", optional whitespace, an opening quote
// (either quote character, which then closes the value too).
int TagReader::AfterAttributeName(int ch) {
    while ((ClassOf(ch) & kWhitespace) != 0)
        ch = input_->Get();
    if (ch != '=')
        return Error(ch);
    do {
        ch = input_->Get();
    } while ((ClassOf(ch) & kWhitespace) != 0);
    const bool opensValue =
        ch != CharSource::kEnd && (ch == static_cast<unsigned char>(quote()) ||
                                   SetQuote(static_cast<char>(ch)) == static_cast<char>(ch));
    if (!opensValue)
        return Error(ch);
    state_ = (state_ & ~kAttribute) | kValue;
    mode_ = kValueMode;
    return 0;
}

int TagReader::AfterPiName(int ch) {
    if ((ClassOf(ch) & kWhitespace) != 0) {
        do {
            ch = input_->Get();
        } while ((ClassOf(ch) & kWhitespace) != 0);
        if (ch == CharSource::kEnd)
            return Error(ch);
        input_->PutBack(ch);
        state_ = (state_ & ~kPiName) | kPiBody;
        mode_ = kBodyMode;
        return 0;
    }
    if (ch == '?') {
        const int next = input_->Get();
        if (next != '>')
            return Error(next);
        state_ &= ~kPiName;
        mode_ = kContentMode;
        return 0;
    }
    return Error(ch);
}

// After "&": a name from the entity table and ";". The mode stays as it was.
int TagReader::ReadEntity() {
    state_ = (state_ | kEntityFlag) & ~kEndTag;
    int ch = input_->Get();
    if ((ClassOf(ch) & kNameStart) == 0)
        return Error(ch);
    std::string name;
    do {
        name += static_cast<char>(ch);
        ch = input_->Get();
    } while ((ClassOf(ch) & kNameChar) != 0);
    if (ch != ';')
        return Error(ch);
    const auto entity = entities_.find(name);
    if (entity == entities_.end())
        return Error(ch);
    foundEntity_ = entity;
    state_ &= ~kEntityFlag;
    return kAppendEntity;
}

// Inside a comment ("<--" to "-->") or a processing-instruction body (to "?>"): the only
// bytes that get here are the ones that may end it, or errors.
int TagReader::InBody(int ch) {
    if ((state_ & kComment) != 0) {
        if (ch == '?')
            return kAppendQuestionMark;
        if (ch != '-')
            return Error(ch);
        int next = input_->Get();
        if (next == CharSource::kEnd)
            return Error(next);
        if (next != '-') {
            input_->PutBack(next);
            return kAppendDash;
        }
        next = input_->Get();
        if (next == '>') {
            state_ &= ~kComment;
            mode_ = kContentMode;
            return 0;
        }
        if (next == CharSource::kEnd)
            return Error(next);
        input_->PutBack(next);
        return kAppendTwoDashes;
    }
    if ((state_ & kPiBody) != 0) {
        if (ch == '-')
            return kAppendDash;
        if (ch != '?')
            return Error(ch);
        const int next = input_->Get();
        if (next == '>') {
            state_ &= ~kPiBody;
            mode_ = kContentMode;
            return 0;
        }
        if (next == CharSource::kEnd)
            return Error(next);
        input_->PutBack(next);
        return kAppendQuestionMark;
    }
    return Broken();
}

int TagReader::Error(int ch) {
    if (ch == CharSource::kEnd)
        state_ |= kEndOfInputFlag;
    state_ |= kErrorFlag;
    return 0;
}

int TagReader::Broken() {
    state_ |= kBrokenFlag | kErrorFlag;
    return 0;
}

std::string StateHex(int state) {
    static constexpr char kDigits[] = "0123456789abcdef";
    auto value = static_cast<unsigned>(state);
    std::string digits;
    do {
        digits.insert(digits.begin(), kDigits[value & 15]);
        value >>= 4;
    } while (value != 0);
    return "0x" + digits;
}

} // namespace tarq
