#include "page/styled_text.h"

#include "page/fonts.h"
#include "page/page_geometry.h"

#include <algorithm>
#include <array>

namespace tarq {

namespace {

// Header bits that only exist while a block is being built.
constexpr std::uint32_t kSoftRun = 1u << 27;
constexpr std::uint32_t kLineStartRun = 1u << 30;
// The flag bits that outlive an append: superior positioning and the indent flag.
constexpr std::uint32_t kPersistentFlags = 0x1FFFF;

constexpr char kBlank[] = " ";

// A run while building: header, the width word on a line's first run, x, y, the characters.
std::size_t BuildingRunSize(std::uint32_t header) {
    return 3 + ((header & kLineStartRun) ? 1 : 0) + RunFurtherCount(header);
}

std::string_view UpToNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// Word buffers of blocks that have been destroyed, kept with their capacity for the next
// blocks of the same thread: composing a listing lays out a block per cell and heading, and
// growing fresh vectors for each cost more than laying the text out. Buffers that grew larger
// than a long note needs are let go rather than kept for the rest of the run, so a thread
// keeps at most 16 × 16 KB.
constexpr std::size_t kKeptBuffers = 16;
constexpr std::size_t kLargestKeptBuffer = 4096;

// Set when the thread's spare buffers are destroyed at its end, so that a block outliving
// them (one with static storage) neither takes from them nor gives back to them.
thread_local bool spareBuffersGone = false;

struct SpareBuffers {
    ~SpareBuffers() { spareBuffersGone = true; }

    std::array<std::vector<std::uint32_t>, kKeptBuffers> buffers;
    std::size_t count = 0;
};
thread_local SpareBuffers spare;

std::vector<std::uint32_t> TakeSpareBuffer() {
    if (spareBuffersGone || spare.count == 0) {
        return {};
    }
    return std::move(spare.buffers[--spare.count]);
}

void KeepSpareBuffer(std::vector<std::uint32_t>& buffer) {
    if (spareBuffersGone || buffer.capacity() == 0 || buffer.capacity() > kLargestKeptBuffer ||
        spare.count == kKeptBuffers) {
        return;
    }
    buffer.clear();
    spare.buffers[spare.count++] = std::move(buffer);
}

} // namespace

StyledText::StyledText(int font, std::int32_t leading, std::int32_t width)
    : font_(font), leading_(leading), width_(width), words_(TakeSpareBuffer()) {}

StyledText::~StyledText() {
    KeepSpareBuffer(words_);
    KeepSpareBuffer(scratch_);
}

std::size_t StyledText::RunSize(std::size_t run) const {
    return BuildingRunSize(words_[run]);
}

std::int32_t StyledText::RunX(std::size_t run) const {
    return static_cast<std::int32_t>(words_[run + 1 + ((words_[run] & kLineStartRun) ? 1 : 0)]);
}

std::int32_t StyledText::RunY(std::size_t run) const {
    return static_cast<std::int32_t>(words_[run + 2 + ((words_[run] & kLineStartRun) ? 1 : 0)]);
}

std::uint8_t StyledText::RunLastChar(std::size_t run) const {
    const std::uint32_t header = words_[run];
    const int further = RunFurtherCount(header);
    if (further == 0) {
        return RunFirstChar(header);
    }
    return CharCode(words_[run + RunSize(run) - 1]);
}

void StyledText::AppendChars(std::string_view text) {
    if (text.empty()) {
        return;
    }
    const std::uint32_t before = flags_;
    flags_ &= kPersistentFlags;

    const FontEntry& entry = GetFontEntry(font_);
    const FontMetrics& metrics = *entry.metrics;
    const std::int64_t h = entry.horizontalSize;
    // The pen is summed in 64 bits: a line of thousands of characters passes 32-bit units.
    std::int64_t px = x_;
    std::int64_t py = y_;
    const bool newLine = (before & kPositionNewLine) != 0;
    const auto first = static_cast<std::uint8_t>(text.front());

    // Text appended right where the previous append ended, on its baseline and in its font,
    // continues that text: the pair across the join is kerned.
    if (!newLine && px == static_cast<std::int32_t>(words_[lineStart_ + 1]) &&
        py == RunY(lastRun_) && RunFont(words_[lastRun_]) == font_) {
        px += metrics.KernAmount(RunLastChar(lastRun_), first) * h;
        if (breakRun_ >= 0 && breakEnd_ == words_.size()) {
            breakEndX_ = Fit(px);
        }
    }

    std::int32_t superiorDx = 0;
    if (flags_ & kPositionSuperior) {
        superiorDx = entry.SuperiorDx();
        px += superiorDx;
        py += entry.SuperiorDy();
    }

    bool opensLine = newLine;
    bool firstChunk = true;
    std::uint8_t previous = 0;
    while (!text.empty()) {
        const std::string_view chunk = text.substr(0, kMaxRunLength);
        text.remove_prefix(chunk.size());
        const auto chunkFirst = static_cast<std::uint8_t>(chunk.front());
        if (!firstChunk) {
            px += metrics.KernAmount(previous, chunkFirst) * h;
        }
        firstChunk = false;
        // The run's words are made room for at once and written in place.
        const std::size_t run = words_.size();
        const std::size_t characters = run + (opensLine ? 4 : 3);
        words_.resize(characters + chunk.size() - 1);
        std::uint32_t* word = words_.data() + run;
        *word++ = MakeRunHeader(font_, static_cast<int>(chunk.size()) - 1, chunkFirst) |
                  (opensLine ? kLineStartRun : 0);
        if (opensLine) {
            *word++ = 0; // width word, set below
            lineStart_ = run;
            breakRun_ = -1;
        }
        *word++ = static_cast<std::uint32_t>(Fit(px));
        *word = static_cast<std::uint32_t>(Fit(py));
        const std::span<std::uint32_t> further(words_.data() + characters, chunk.size() - 1);
        for (std::size_t i = 0; i < further.size(); ++i) {
            further[i] = static_cast<std::uint8_t>(chunk[i + 1]);
        }
        lastRun_ = run;
        const std::int32_t advance = metrics.MeasureRun(chunkFirst, further);
        px += advance * h;
        previous = static_cast<std::uint8_t>(chunk.back());
        opensLine = false;
    }

    px -= superiorDx;
    x_ = Fit(px);
    words_[lineStart_ + 1] = static_cast<std::uint32_t>(x_);
}

void StyledText::AppendText(std::string_view text) {
    AppendChars(UpToNul(text));
}

void StyledText::AppendTokens(std::string_view text) {
    text = UpToNul(text);
    std::size_t pending = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        switch (text[i]) {
        case ' ':
            AppendChars(text.substr(pending, i - pending));
            AddBreak(' ');
            pending = i = i + 1;
            break;
        case '-':
            AppendChars(text.substr(pending, i + 1 - pending));
            AddBreak('-');
            pending = i = i + 1;
            break;
        case '[':
            AppendChars(text.substr(pending, i - pending));
            pending = i = HandleBracket(text, i);
            break;
        default:
            ++i;
        }
    }
    AppendChars(text.substr(pending));
}

void StyledText::AppendCommaSpaced(std::string_view text) {
    text = UpToNul(text);
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == ',' && text[i + 1] != ' ') {
            AppendChars(text.substr(start, i + 1 - start));
            AppendChars(kBlank);
            start = i + 1;
        }
    }
    AppendChars(text.substr(start));
}

std::size_t StyledText::HandleBracket(std::string_view /*text*/, std::size_t position) {
    AppendChars("[");
    return position + 1;
}

int StyledText::AddBreak(int ch) {
    // A blank right after a blank (nothing appended or moved since) adds to the same break
    // instead of recording a new one, and does not wrap by itself.
    const bool continuesBreak = breakRun_ >= 0 && breakEnd_ == words_.size() && x_ == breakEndX_;
    int broken = 0;
    if (width_ > 0 && x_ > width_ && !IsAtLineStart() && breakRun_ >= 0 &&
        !(ch == ' ' && continuesBreak)) {
        BreakLine(true);
        broken = 1;
    }

    if (ch == ' ') {
        const bool extends = continuesBreak && broken == 0;
        const std::size_t run = words_.size();
        AppendChars(kBlank);
        words_[run] |= kSoftRun;
        if (extends) {
            breakEnd_ = words_.size();
            breakEndX_ = x_;
            return broken;
        }
        breakRun_ = static_cast<std::ptrdiff_t>(run);
        breakEnd_ = words_.size();
        breakEndX_ = x_;
        return broken;
    }
    if (ch < 0 || IsAtLineStart()) {
        return broken;
    }

    // An invisible stub in the hyphen's font marks the break after the hyphen; it holds the
    // pen where it is and is never drawn.
    const std::size_t run = words_.size();
    words_.push_back(MakeRunHeader(RunFont(words_[lastRun_]), 0, static_cast<std::uint8_t>(ch)) |
                     kSoftRun);
    words_.push_back(static_cast<std::uint32_t>(x_));
    words_.push_back(static_cast<std::uint32_t>(y_));
    breakRun_ = static_cast<std::ptrdiff_t>(run);
    breakEnd_ = words_.size();
    breakEndX_ = x_;
    return broken;
}

void StyledText::CopyScratchRun(std::size_t from, bool opensLine, std::int32_t lineWidth,
                                std::int32_t dx, std::int32_t dy) {
    const std::uint32_t header = scratch_[from];
    const std::size_t body = from + 1 + ((header & kLineStartRun) ? 1 : 0);
    const std::size_t end = from + BuildingRunSize(header);
    const std::size_t run = words_.size();
    words_.push_back((header & ~kLineStartRun) | (opensLine ? kLineStartRun : 0));
    if (opensLine) {
        words_.push_back(static_cast<std::uint32_t>(lineWidth));
        lineStart_ = run;
    }
    words_.push_back(static_cast<std::uint32_t>(
        Fit(std::int64_t{static_cast<std::int32_t>(scratch_[body])} + dx)));
    words_.push_back(static_cast<std::uint32_t>(
        Fit(std::int64_t{static_cast<std::int32_t>(scratch_[body + 1])} + dy)));
    words_.insert(words_.end(), scratch_.begin() + static_cast<std::ptrdiff_t>(body + 2),
                  scratch_.begin() + static_cast<std::ptrdiff_t>(end));
    lastRun_ = run;
}

void StyledText::BreakLine(bool atBreak) {
    y_ = Fit(std::int64_t{y_} + leading_);
    flags_ |= kPositionNewLine;

    // A line ended without soft runs is already in its finished form: only the pen moves on.
    if (!atBreak && !HasSoftRunInLine()) {
        x_ = indent_;
        flags_ &= ~kPositionSetIndent;
        breakRun_ = -1;
        return;
    }

    const std::size_t breakRun =
        atBreak && breakRun_ >= 0 ? static_cast<std::size_t>(breakRun_) : words_.size();
    const std::size_t movedBegin =
        breakRun < words_.size() ? breakRun + RunSize(breakRun) : words_.size();
    const bool wrap = movedBegin < words_.size();
    const auto lineEnd = static_cast<std::int32_t>(words_[lineStart_ + 1]);

    // The current line is rebuilt from a copy: its soft runs go (up to the break at a wrap, all
    // of them at an end of line) and its first remaining run becomes the line's first run. At
    // a wrap, the runs after the break move to the start of the next line.
    const std::size_t base = lineStart_;
    if (scratch_.capacity() == 0) {
        scratch_ = TakeSpareBuffer();
    }
    scratch_.assign(words_.begin() + static_cast<std::ptrdiff_t>(base), words_.end());
    words_.resize(base);
    bool lineHasRun = false;
    for (std::size_t from = 0; from < breakRun - base; from += BuildingRunSize(scratch_[from])) {
        if (scratch_[from] & kSoftRun) {
            continue;
        }
        CopyScratchRun(from, !lineHasRun, lineEnd, 0, 0);
        lineHasRun = true;
    }

    if (wrap) {
        const std::int32_t shift = Fit(std::int64_t{indent_} - breakEndX_);
        const std::int32_t movedEnd = Fit(std::int64_t{lineEnd} + shift);
        for (std::size_t from = movedBegin - base; from < scratch_.size();
             from += BuildingRunSize(scratch_[from])) {
            CopyScratchRun(from, from == movedBegin - base, movedEnd, shift, leading_);
        }
        flags_ &= ~kPositionNewLine; // the next line is open already
        x_ = Fit(std::int64_t{x_} + shift);
    } else {
        if (words_.empty()) {
            lineStart_ = lastRun_ = 0;
        } else if (!lineHasRun) {
            lastRun_ = LastRunIndex();
        }
        x_ = indent_;
    }
    flags_ &= ~kPositionSetIndent;
    breakRun_ = -1;
}

bool StyledText::HasSoftRunInLine() const {
    for (std::size_t run = lineStart_; run < words_.size(); run += RunSize(run)) {
        if (words_[run] & kSoftRun) {
            return true;
        }
    }
    return false;
}

std::size_t StyledText::LastRunIndex() const {
    std::size_t run = 0;
    std::size_t next = 0;
    while (next < words_.size()) {
        run = next;
        next += RunSize(next);
    }
    return run;
}

void StyledText::NewLine(int n) {
    if (n < 0) {
        return;
    }
    AddBreak(-1);
    const std::int32_t dy = Fit(n == 0 ? -std::int64_t{leading_} : std::int64_t{n - 1} * leading_);
    SetPosition(kPositionNewLine, 0, dy);
}

std::uint32_t StyledText::SetPosition(std::uint32_t flags, std::int32_t dx, std::int32_t dy) {
    if (flags & kPositionNewLine) {
        if (IsAtLineStart()) {
            x_ = indent_;
            y_ = Fit(std::int64_t{y_} + leading_);
        } else {
            BreakLine(false);
        }
    }
    flags_ |= flags;
    x_ = (flags & kPositionAbsoluteX) ? dx : Fit(std::int64_t{x_} + dx);
    y_ = (flags & kPositionAbsoluteY) ? dy : Fit(std::int64_t{y_} + dy);
    if (flags & kPositionSetIndent) {
        indent_ = x_;
    }
    return flags_;
}

void StyledText::AlignTab(char kind, std::int32_t position) {
    std::int32_t target = 0;
    switch (kind) {
    case 'l':
        target = position;
        break;
    case 'c':
        target = Fit(std::int64_t{position} + (x_ >> 1));
        break;
    case 'r':
        target = Fit(std::int64_t{position} + x_);
        break;
    default:
        return;
    }
    if (target == x_ || words_.empty()) {
        return;
    }
    const std::int32_t shift = Fit(std::int64_t{target} - x_);
    // At the start of a line the current line has no runs yet: only the pen moves.
    if (!IsAtLineStart()) {
        words_[lineStart_ + 1] = static_cast<std::uint32_t>(
            Fit(std::int64_t{static_cast<std::int32_t>(words_[lineStart_ + 1])} + shift));
        for (std::size_t run = lineStart_; run < words_.size(); run += RunSize(run)) {
            std::uint32_t& x = words_[run + 1 + ((words_[run] & kLineStartRun) ? 1 : 0)];
            x = static_cast<std::uint32_t>(Fit(std::int64_t{static_cast<std::int32_t>(x)} + shift));
        }
    }
    x_ = target;
    if (flags_ & kPositionSetIndent) {
        indent_ = Fit(std::int64_t{indent_} + shift);
    }
}

RunText StyledText::Finalize() {
    // The finished form of a run is never longer than its building form (the width word goes,
    // the x and y words may), so the runs are compacted in place from the front.
    std::size_t end = 0;
    std::size_t lastHeader = 0;
    std::int32_t previousY = 0;
    for (std::size_t run = 0; run < words_.size();) {
        const std::uint32_t header = words_[run];
        const std::size_t size = RunSize(run);
        if (header & kSoftRun) {
            run += size;
            continue;
        }
        const std::int32_t x = RunX(run);
        const std::int32_t y = RunY(run);
        const auto further = static_cast<std::size_t>(RunFurtherCount(header));
        lastHeader = end;
        words_[end++] =
            MakeRunHeader(RunFont(header), RunFurtherCount(header), RunFirstChar(header)) |
            (x != 0 ? kRunHasX : 0) | (y != previousY ? kRunHasY : 0);
        if (x != 0) {
            words_[end++] = static_cast<std::uint32_t>(x);
        }
        if (y != previousY) {
            words_[end++] = static_cast<std::uint32_t>(y);
        }
        previousY = y;
        const std::size_t characters = run + size - further;
        if (characters != end) {
            std::copy(words_.begin() + static_cast<std::ptrdiff_t>(characters),
                      words_.begin() + static_cast<std::ptrdiff_t>(characters + further),
                      words_.begin() + static_cast<std::ptrdiff_t>(end));
        }
        end += further;
        run += size;
    }
    if (end != 0) {
        words_[lastHeader] |= kRunLast;
    }
    RunText text(std::span<const std::uint32_t>(words_.data(), end));
    Reset();
    return text;
}

std::int32_t StyledText::Fit(std::int64_t position) {
    const std::int32_t fitted = ClampToPageUnits(position);
    if (!FitsPageUnits(position)) {
        overflowed_ = true;
    }
    return fitted;
}

void StyledText::Reset() {
    overflowed_ = false;
    x_ = 0;
    y_ = 0;
    indent_ = 0;
    flags_ = kPositionNewLine;
    words_.clear();
    lineStart_ = 0;
    lastRun_ = 0;
    breakRun_ = -1;
    breakEnd_ = 0;
    breakEndX_ = 0;
}

} // namespace tarq
