#pragma once

// The finished form of a laid-out text: an array of 32-bit words that renderers walk without
// measuring anything. The words are one or more runs, each
//
//   header word   bits 0-7 first character code, bits 8-15 number of further characters
//                 (a run holds 1 to 256 characters), bits 16-26 font table index,
//                 bit 27 last run, bit 28 a y word follows, bit 29 an x word follows
//   [x word]      x of the first character origin relative to the text origin; 0 when absent
//   [y word]      baseline y relative to the text origin; absent: the previous run's baseline
//                 (0 for the first run)
//   character words, one per further character: bits 0-7 the code, bits 8-31 (unsigned) the
//                 distance of its origin from the run's first character origin in font design
//                 units, kerning included
//
// A word with bits 30 and 31 both set is a control word: its low 16 bits are a horizontal
// scale in ten-thousandths (0 and 10000 mean normal width) for the runs after it, and bit 27
// in it ends the text too.
//
// The array is shared by every text element showing it, through a reference count held in the
// word just before the first run word.

#include <cstddef>
#include <cstdint>
#include <span>

namespace tarq {

inline constexpr std::uint32_t kRunLast = 1u << 27;
inline constexpr std::uint32_t kRunHasY = 1u << 28;
inline constexpr std::uint32_t kRunHasX = 1u << 29;
inline constexpr std::uint32_t kControlWord = 3u << 30;
inline constexpr std::uint32_t kControlEnd = 1u << 27;
// Bits 27 and up of a header: what DrawRuns clears before handing a header to RenderText.
inline constexpr std::uint32_t kRunFlagMask = 0xF8000000u;

inline constexpr int kMaxRunLength = 256;
inline constexpr std::uint32_t kNormalTextScale = 10000;

constexpr std::uint32_t MakeRunHeader(int font, int furtherCount, std::uint8_t first) {
    return (static_cast<std::uint32_t>(font) & 0x7FF) << 16 |
           (static_cast<std::uint32_t>(furtherCount) & 0xFF) << 8 | first;
}
constexpr std::uint8_t RunFirstChar(std::uint32_t header) {
    return header & 0xFF;
}
constexpr int RunFurtherCount(std::uint32_t header) {
    return (header >> 8) & 0xFF;
}
constexpr int RunFont(std::uint32_t header) {
    return (header >> 16) & 0x7FF;
}

constexpr bool IsControlWord(std::uint32_t word) {
    return (word & kControlWord) == kControlWord;
}
// The horizontal scale of a control word, 0 read as normal width.
constexpr std::uint32_t ControlScale(std::uint32_t word) {
    const std::uint32_t scale = word & 0xFFFF;
    return scale == 0 ? kNormalTextScale : scale;
}

constexpr std::uint32_t MakeCharWord(std::uint32_t offset, std::uint8_t code) {
    return offset << 8 | code;
}
constexpr std::uint8_t CharCode(std::uint32_t word) {
    return word & 0xFF;
}
constexpr std::uint32_t CharOffset(std::uint32_t word) {
    return word >> 8;
}

// A shared, reference-counted run text; a default-constructed one is null (no text).
// Copying shares the words and raises the count; the words are freed with the last holder.
class RunText {
public:
    RunText() = default;
    // A new text holding a copy of `words`, its count at 1; null for no words.
    explicit RunText(std::span<const std::uint32_t> words);
    RunText(const RunText& other);
    RunText(RunText&& other) noexcept;
    RunText& operator=(const RunText& other);
    RunText& operator=(RunText&& other) noexcept;
    ~RunText();

    explicit operator bool() const { return block_ != nullptr; }
    // The first run word, or null.
    const std::uint32_t* Words() const { return block_ ? block_ + 1 : nullptr; }
    // The number of run words, not counting the reference count.
    std::size_t Size() const { return size_; }
    std::span<const std::uint32_t> Span() const { return {Words(), size_}; }
    // The holders of these words; 0 for a null text.
    std::uint32_t ReferenceCount() const { return block_ ? block_[0] : 0; }

private:
    void Release();

    std::uint32_t* block_ = nullptr; // [count, words...]
    std::size_t size_ = 0;
};

} // namespace tarq
