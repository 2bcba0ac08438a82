#pragma once

// A movie: a sequence of vector drawings in the art format (art_reader.h), each shown for its
// own time, on a stage of fixed size. The program's two animations are stored this way.
//
// The file is text with single line feeds:
//
//     TARQ movie 1
//     stage 385 279
//     background 245 247 250
//     frames 2
//     frame 40
//     %!PS-Adobe-3.0 EPSF-3.0 ...        the first drawing, any number of lines
//     frame 120
//     %!PS-Adobe-3.0 EPSF-3.0 ...        the second drawing, up to the end of the file
//
// "stage" is the width and height in points of the area every frame is drawn in: the art's
// point (0, 0) is the stage's bottom-left corner and y grows upward, as in the art itself.
// "background" is the red, green and blue (0 to 255) behind the drawings. "frames" is the
// number of frames that follow. Each frame starts with a line "frame" and its duration in
// milliseconds (1 or more); the art text runs to the next "frame" line or the end of the file,
// so no line of a drawing may begin with "frame ".
//
// A movie may be read with the art of its first frame only: the header and the frames'
// lines are checked as in a full read, and the art of every later frame is read when it is
// first asked for (ReadFrameArt), from the movie's text, which the movie then keeps.

#include "page/art_drawing.h"
#include "page/page_geometry.h"
#include "platform/device_context.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tarq {

struct MovieFrame {
    ArtDrawing art; // empty while the frame's art is not read
    std::int32_t durationMs = 0;
};

// How much art a read takes in: every frame's, or the first frame's alone.
enum class MovieArtReading { kEveryFrame, kFirstFrame };

// Where a movie stands at a moment of its playing time.
struct MoviePosition {
    std::size_t frame = 0;        // the frame shown; meaningless for a movie without frames
    std::int64_t remainingMs = 0; // until the next frame shows; 0 once the movie has ended
    bool ended = false;
};

class AnimationMovie {
public:
    // The stage in page units (y down), with the art's point (0, 0) at its bottom-left corner.
    const PageRect& Stage() const { return stage_; }
    RgbColour Background() const { return background_; }
    const std::vector<MovieFrame>& Frames() const { return frames_; }
    // The sum of the frames' durations.
    std::int64_t DurationMs() const { return durationMs_; }

    // The frame shown `elapsedMs` after the start. A looping movie starts again after its last
    // frame and never ends, unless it has no frames; a movie played once ends after its last
    // frame and keeps showing it. A movie without frames has ended at once.
    MoviePosition At(std::int64_t elapsedMs, bool looping) const;

    // True when the art of frame `index` has been read.
    bool HasArt(std::size_t index) const { return !unreadArt_[index]; }
    // Reads the art of frame `index` when it has not been read yet. False, with one message
    // (no line end) written to `diagnostics`, when it does not read; it stays unread then.
    bool ReadFrameArt(std::size_t index, std::ostream& diagnostics);

private:
    friend bool ReadAnimationMovie(std::string, std::ostream&, AnimationMovie&, MovieArtReading);

    PageRect stage_;
    RgbColour background_ = MakeRgb(255, 255, 255);
    std::vector<MovieFrame> frames_;
    std::int64_t durationMs_ = 0;
    // The movie file's text while some frame's art is unread, shared by the movie's copies,
    // and for each frame the piece of it that holds its art, none once it is read.
    std::shared_ptr<const std::string> text_;
    std::vector<std::optional<std::string_view>> unreadArt_;
};

// Fills `movie` from `in`, every frame's art read. On failure writes one message to
// `diagnostics` (no line end) and returns false, leaving `movie` as it was.
bool ReadAnimationMovie(std::istream& in, std::ostream& diagnostics, AnimationMovie& movie);
// The same from the file's `text`, reading the art that `reading` asks for; with the first
// frame's alone, a later frame whose art does not read is found when it is asked for.
bool ReadAnimationMovie(std::string text, std::ostream& diagnostics, AnimationMovie& movie,
                        MovieArtReading reading);

} // namespace tarq
