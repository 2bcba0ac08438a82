#pragma once

// The text layout builder. A layout fills one block: it appends text while switching fonts and
// moving the pen, and the builder measures every character from the font table, kerns, and
// wraps lines greedily at blanks and hyphens. TextElement::SetText turns the block into a
// finished run text (run_text.h). Positions are page units relative to the text origin; y is
// the baseline.
//
// While building, every run carries an x and a y word (absolute within the block), and the
// first run of each line also a width word (the line's current end x). Blanks appended at break
// opportunities and invisible hyphen stubs are soft runs, removed when their line is finished.

#include "page/run_text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tarq {

class StyledText {
public:
    // SetPosition flags. kPositionNewLine, kPositionAbsoluteX and kPositionAbsoluteY act once;
    // kPositionSetIndent makes the pen's x (after the move) the indent of the following lines;
    // kPositionSuperior raises the text for the rest of the block (used with the superior
    // font entries).
    static constexpr std::uint32_t kPositionNewLine = 1u << 30;
    static constexpr std::uint32_t kPositionAbsoluteX = 1u << 29;
    static constexpr std::uint32_t kPositionAbsoluteY = 1u << 28;
    static constexpr std::uint32_t kPositionSetIndent = 1u << 16;
    static constexpr std::uint32_t kPositionSuperior = 1u << 8;

    // `font` is a font table index; `leading` the distance between baselines; `width` the wrap
    // width (0: the block never wraps).
    StyledText(int font, std::int32_t leading, std::int32_t width);
    virtual ~StyledText();
    StyledText(const StyledText&) = delete;
    StyledText& operator=(const StyledText&) = delete;

    int GetFont() const { return font_; }
    void SetFont(int font) { font_ = font; }
    std::int32_t GetLeading() const { return leading_; }
    void SetLeading(std::int32_t leading) { leading_ = leading; }
    std::int32_t GetWidth() const { return width_; }
    void SetWidth(std::int32_t width) { width_ = width; }
    std::int32_t GetIndent() const { return indent_; }
    void SetIndent(std::int32_t indent) { indent_ = indent; }

    // The pen: x of the next character origin, y of the current baseline.
    std::int32_t GetX() const { return x_; }
    std::int32_t GetY() const { return y_; }
    std::uint32_t GetFlags() const { return flags_; }
    // True when the next append opens a new line.
    bool IsAtLineStart() const { return (flags_ & kPositionNewLine) != 0; }
    bool HasWords() const { return !words_.empty(); }
    // True when a position of this block fell outside 32-bit page units (it was clamped to
    // their range): the text is too large to lay out on a page. Finalize clears it.
    bool HasOverflowed() const { return overflowed_; }

    // Appends exactly these characters (Windows-1252 or dingbat codes) in the current font,
    // kerned against the text before them when nothing moved the pen in between; longer texts
    // are split into runs of 256 characters. Every other append ends here.
    void AppendChars(std::string_view text);
    // Appends a text up to its end or its first NUL.
    void AppendText(std::string_view text);
    // Appends a text with break opportunities at blanks and hyphens; every "[" goes to
    // HandleBracket.
    void AppendTokens(std::string_view text);
    // Appends a text with a blank (an ordinary character, not a break) after every "," that
    // is directly followed by something other than a blank or the end.
    void AppendCommaSpaced(std::string_view text);

    // The wrap step, called at the end of each word: with a blank (32) to append one as a break
    // opportunity, with "-" (45) right after a hyphen was appended, or with −1 only to check
    // the line end. Breaks the line at the last opportunity when the pen has passed the width;
    // returns the number of lines broken (0 or 1).
    int AddBreak(int ch);

    // n = 1 ends the line; n > 1 also leaves n − 1 empty lines; n = 0 ends the line and starts
    // the next piece on the same baseline at the indent, so that independently aligned pieces
    // can share a baseline; n < 0 does nothing.
    void NewLine(int n);

    // Moves the pen (dx, dy relative unless the absolute flags say otherwise) or, with
    // kPositionNewLine, starts a line first. Returns the block's flags afterwards.
    std::uint32_t SetPosition(std::uint32_t flags, std::int32_t dx, std::int32_t dy);

    // Moves the current line sideways: kind 'l' makes its text end at `position`, 'c' centres
    // a line that starts at 0 on `position`, 'r' makes a line that starts at 0 start at
    // `position`. Other kinds do nothing. Call it after appending the line's text.
    void AlignTab(char kind, std::int32_t position);

    // The finished run text (null for an empty block); resets the pen, indent and flags for
    // another block with the same font, leading and width. TextElement::SetText calls it after
    // ending the open line.
    RunText Finalize();

protected:
    // Handles the "[" at text[position] and returns where scanning resumes. The plain builder
    // appends the "[" and resumes after it.
    virtual std::size_t HandleBracket(std::string_view text, std::size_t position);

private:
    // Finishes the current line: at the recorded break when `atBreak` and words follow it
    // (they move to the next line), else at the end of the line.
    void BreakLine(bool atBreak);
    // Appends the run at scratch_[from] with its x and y moved; `opensLine` makes it the first
    // run of a line whose width word is `lineWidth`.
    void CopyScratchRun(std::size_t from, bool opensLine, std::int32_t lineWidth, std::int32_t dx,
                        std::int32_t dy);
    std::size_t RunSize(std::size_t run) const;
    std::int32_t RunX(std::size_t run) const;
    std::int32_t RunY(std::size_t run) const;
    std::uint8_t RunLastChar(std::size_t run) const;
    std::size_t LastRunIndex() const;
    // Whether a soft run stands in the current line.
    bool HasSoftRunInLine() const;
    void Reset();
    // A position summed in 64 bits, clamped to page units; a clamp marks the block overflowed.
    std::int32_t Fit(std::int64_t position);

    int font_;
    std::int32_t leading_;
    std::int32_t width_;
    std::int32_t indent_ = 0;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    std::uint32_t flags_ = kPositionNewLine;
    std::vector<std::uint32_t> words_;
    std::size_t lineStart_ = 0;
    std::size_t lastRun_ = 0;
    // The soft run at which the current line may be broken, and the word count and pen x
    // just after it; breakRun_ < 0 when there is none.
    std::ptrdiff_t breakRun_ = -1;
    std::size_t breakEnd_ = 0;
    std::int32_t breakEndX_ = 0;
    std::vector<std::uint32_t> scratch_;
    bool overflowed_ = false;
};

} // namespace tarq
