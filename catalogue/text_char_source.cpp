#include "catalogue/text_char_source.h"

namespace tarq {

TextCharSource::TextCharSource(std::string_view text) {
    SetWindow(text.data(), text.data() + text.size(), 0);
    SetSize(static_cast<std::int64_t>(text.size()));
}

TextCharSource::~TextCharSource() = default;

// The window always holds the whole text, so there is never more to read.
bool TextCharSource::Refill() {
    MarkFailed();
    return false;
}

bool TextCharSource::SeekOutsideWindow(std::int64_t) {
    return false;
}

} // namespace tarq
