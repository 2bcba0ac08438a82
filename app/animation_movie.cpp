#include "app/animation_movie.h"

#include "page/art_reader.h"
#include "page/page_units.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>

namespace tarq {
namespace {

constexpr std::string_view kSignature = "TARQ movie 1";
constexpr std::string_view kFrameWord = "frame";
// The widest stage whose right edge still fits in page units.
constexpr long long kLargestStagePoints = kMostPageUnit / kPageUnitsPerPoint;

bool IsFrameLine(std::string_view line) {
    return line == kFrameWord ||
           (line.starts_with(kFrameWord) && line.size() > kFrameWord.size() &&
            (line[kFrameWord.size()] == ' ' || line[kFrameWord.size()] == '\t'));
}

// The lines of a movie file in order, each without its line feed, with where each starts.
class MovieLines {
public:
    explicit MovieLines(std::string_view text) : text_(text) {}

    bool AtEnd() const { return next_ >= text_.size(); }
    // The start of the line Take() would return next.
    std::size_t Offset() const { return next_; }
    std::string_view Take() {
        const std::size_t end = std::min(text_.find('\n', next_), text_.size());
        const std::string_view line = text_.substr(next_, end - next_);
        // A last line without a line feed ends the text; stepping past its end would leave
        // Offset() beyond the text.
        next_ = std::min(end + 1, text_.size());
        return line;
    }
    std::string_view Peek() const { return MovieLines(*this).Take(); }
    // Steps over the lines before the next frame line, or to the end. A frame line begins
    // with the frame word, so only the lines found to begin with it are looked at.
    void SkipToFrameLine() {
        constexpr std::string_view kLineOfFrameWord = "\nframe";
        static_assert(kLineOfFrameWord.substr(1) == kFrameWord);
        while (!AtEnd() && !IsFrameLine(Peek())) {
            const std::size_t found = text_.find(kLineOfFrameWord, next_);
            next_ = found == std::string_view::npos ? text_.size() : found + 1;
        }
    }

private:
    std::string_view text_;
    std::size_t next_ = 0;
};

// True when `line` is `keyword` followed by exactly `values.size()` integers, which it stores.
template <std::size_t N>
bool ParseFields(std::string_view line, std::string_view keyword,
                 std::array<long long, N>& values) {
    std::istringstream in{std::string(line)};
    std::string word;
    if (!(in >> word) || word != keyword)
        return false;
    for (long long& value : values) {
        if (!(in >> value))
            return false;
    }
    return (in >> std::ws).eof();
}

bool InRange(long long value, long long least, long long most) {
    return value >= least && value <= most;
}

bool Fail(std::ostream& diagnostics, std::string_view message) {
    diagnostics << message;
    return false;
}

// The bytes of a piece of text as a stream's buffer, read where they lie. Nothing writes
// through it: putting a byte back only steps back over the same byte.
class TextPieceBuffer : public std::streambuf {
public:
    explicit TextPieceBuffer(std::string_view piece) {
        char* begin = const_cast<char*>(piece.data());
        setg(begin, begin, begin + piece.size());
    }
};

// Reads the art of frame `number` (from 1) from `piece` into `art`.
bool ReadArtPiece(std::string_view piece, std::size_t number, std::ostream& diagnostics,
                  ArtDrawing& art) {
    TextPieceBuffer buffer(piece);
    std::istream in(&buffer);
    std::ostringstream reason;
    if (ReadArt(in, reason, art))
        return true;
    return Fail(diagnostics, "Frame " + std::to_string(number) + ": " + reason.str());
}

// Reads the frames that follow the header into `frames`, checking there are `count` of them.
// The art of the first `artCount` frames is read as each is met; for every frame the piece
// of `text` holding its art goes into `unreadArt` while the art is not read.
bool ReadFrames(MovieLines& lines, std::string_view text, long long count, std::size_t artCount,
                std::ostream& diagnostics, std::vector<MovieFrame>& frames,
                std::vector<std::optional<std::string_view>>& unreadArt) {
    while (!lines.AtEnd()) {
        const std::size_t number = frames.size() + 1;
        std::array<long long, 1> duration{};
        if (!ParseFields(lines.Take(), kFrameWord, duration) ||
            !InRange(duration[0], 1, std::numeric_limits<std::int32_t>::max()))
            return Fail(diagnostics, "Invalid start of frame " + std::to_string(number));
        const std::size_t artStart = lines.Offset();
        lines.SkipToFrameLine();
        const std::string_view piece = text.substr(artStart, lines.Offset() - artStart);
        MovieFrame& frame = frames.emplace_back();
        frame.durationMs = static_cast<std::int32_t>(duration[0]);
        if (frames.size() > artCount) {
            unreadArt.emplace_back(piece);
            continue;
        }
        unreadArt.emplace_back();
        if (!ReadArtPiece(piece, number, diagnostics, frame.art))
            return false;
    }
    if (static_cast<long long>(frames.size()) != count)
        return Fail(diagnostics, "The movie has " + std::to_string(frames.size()) +
                                     " frames, its header says " + std::to_string(count));
    return true;
}

} // namespace

MoviePosition AnimationMovie::At(std::int64_t elapsedMs, bool looping) const {
    if (frames_.empty())
        return {0, 0, true};
    std::int64_t time = std::max<std::int64_t>(elapsedMs, 0);
    if (looping)
        time %= durationMs_;
    else if (time >= durationMs_)
        return {frames_.size() - 1, 0, true};
    std::size_t index = 0;
    while (time >= frames_[index].durationMs)
        time -= frames_[index++].durationMs;
    return {index, frames_[index].durationMs - time, false};
}

bool AnimationMovie::ReadFrameArt(std::size_t index, std::ostream& diagnostics) {
    if (HasArt(index))
        return true;
    ArtDrawing art;
    if (!ReadArtPiece(*unreadArt_[index], index + 1, diagnostics, art))
        return false;
    frames_[index].art = std::move(art);
    unreadArt_[index].reset();
    return true;
}

bool ReadAnimationMovie(std::istream& in, std::ostream& diagnostics, AnimationMovie& movie) {
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return Fail(diagnostics, "Read error");
    return ReadAnimationMovie(std::move(text), diagnostics, movie, MovieArtReading::kEveryFrame);
}

bool ReadAnimationMovie(std::string text, std::ostream& diagnostics, AnimationMovie& movie,
                        MovieArtReading reading) {
    auto shared = std::make_shared<const std::string>(std::move(text));
    MovieLines lines(*shared);
    if (lines.Take() != kSignature)
        return Fail(diagnostics, "Not a movie");
    std::array<long long, 2> stage{};
    if (!ParseFields(lines.Take(), "stage", stage) || !InRange(stage[0], 1, kLargestStagePoints) ||
        !InRange(stage[1], 1, kLargestStagePoints))
        return Fail(diagnostics, "Invalid stage");
    std::array<long long, 3> rgb{};
    if (!ParseFields(lines.Take(), "background", rgb) ||
        !std::all_of(rgb.begin(), rgb.end(), [](long long v) { return InRange(v, 0, 255); }))
        return Fail(diagnostics, "Invalid background");
    std::array<long long, 1> count{};
    if (!ParseFields(lines.Take(), "frames", count) ||
        !InRange(count[0], 0, std::numeric_limits<std::int32_t>::max()))
        return Fail(diagnostics, "Invalid frame count");

    AnimationMovie read;
    const std::size_t artCount =
        reading == MovieArtReading::kFirstFrame ? 1 : std::numeric_limits<std::size_t>::max();
    if (!ReadFrames(lines, *shared, count[0], artCount, diagnostics, read.frames_, read.unreadArt_))
        return false;
    if (read.frames_.size() > artCount)
        read.text_ = std::move(shared);
    const auto width = static_cast<std::int32_t>(stage[0]);
    const auto height = static_cast<std::int32_t>(stage[1]);
    read.stage_ = {0, -Points(height), Points(width), 0};
    read.background_ =
        MakeRgb(static_cast<int>(rgb[0]), static_cast<int>(rgb[1]), static_cast<int>(rgb[2]));
    for (const MovieFrame& frame : read.frames_)
        read.durationMs_ += frame.durationMs;
    movie = std::move(read);
    return true;
}

} // namespace tarq
