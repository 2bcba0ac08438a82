#pragma once

// A byte source over text in memory: a listing text from the catalogue's cache, a test input,
// or a whole catalogue file held in memory.

#include "catalogue/char_source.h"

#include <string_view>

namespace tarq {

class TextCharSource : public CharSource {
public:
    // Reads `text`, which must outlive the source; the offsets are positions in `text`.
    explicit TextCharSource(std::string_view text);
    ~TextCharSource() override;

protected:
    bool Refill() override;
    bool SeekOutsideWindow(std::int64_t offset) override;
};

} // namespace tarq
