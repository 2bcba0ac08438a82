// Reads fuzzed bytes as a movie and plays it. Read with its first frame's art alone and the
// others' asked for one by one, it is the same movie, or refused alike. A refused movie gives
// exactly one message and leaves the movie it was read into as it was. An accepted movie draws
// every frame on the recording device as the player draws it, without a message, a misused or a
// leaked device object. Its timeline is total and ordered, looping and played once: every moment
// shows a frame of the movie for a time within that frame's duration, the frame changes exactly
// when its time runs out, a movie played once never goes back and ends exactly after its duration,
// and a looping one never ends. The stage placed in fuzzed player sizes keeps to its scale
// mode and stays aligned within the player.
#include "app/animation_movie.h"
#include "app/movie_placement.h"
#include "fuzz/support/require.h"
#include "page/gdi_renderer.h"
#include "page/page_units.h"
#include "platform/testing/recording_device_context.h"
#include "platform/testing/scripted_ui.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <sstream>
#include <string>

namespace {

using namespace tarq;
using fuzz::Require;

// The player draws at ten device units per point.
constexpr int kDrawDotsPerInch = 720;
// Moments beyond this are not asked for, so a moment plus a frame's time stays in range.
constexpr std::int64_t kLatestMoment = std::int64_t{1} << 50;
// The moments and the player's size, mode and alignment.
constexpr std::size_t kParameterBytes = 24;

std::size_t LineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

void RequireDrawsCleanly(const AnimationMovie& movie, const MovieFrame& frame) {
    testing::RecordingDeviceContext device(DeviceResolution{kDrawDotsPerInch, kDrawDotsPerInch});
    ScriptedUi ui;
    {
        GdiRenderer renderer(kDrawDotsPerInch, kDrawDotsPerInch, device, MakeRgb(255, 255, 255),
                             ui);
        renderer.SetVisible(movie.Stage());
        frame.art.Draw(frame.art.Centre(), renderer);
    }
    Require(ui.MessageTexts().empty() && device.Misuses().empty() && device.LiveObjectCount() == 0);
}

// The frame after `position`'s when its time has run out.
void RequireNextFrame(const AnimationMovie& movie, const MoviePosition& position,
                      const MoviePosition& next, bool looping) {
    const std::size_t last = movie.Frames().size() - 1;
    if (position.frame < last) {
        Require(!next.ended && next.frame == position.frame + 1);
    } else if (looping) {
        Require(!next.ended && next.frame == 0);
    } else {
        Require(next.ended && next.frame == last && next.remainingMs == 0);
    }
}

void RequirePositionAt(const AnimationMovie& movie, std::int64_t moment, bool looping) {
    const MoviePosition position = movie.At(moment, looping);
    if (movie.Frames().empty()) {
        Require(position.ended);
        return;
    }
    const std::size_t count = movie.Frames().size();
    Require(position.frame < count);
    if (position.ended) {
        Require(!looping && moment >= movie.DurationMs() && position.frame == count - 1 &&
                position.remainingMs == 0);
        return;
    }
    Require(looping || moment < movie.DurationMs());
    const std::int64_t shown = movie.Frames()[position.frame].durationMs;
    Require(position.remainingMs >= 1 && position.remainingMs <= shown);
    // Negative moments are the start, so only from there on does one more millisecond count.
    const std::int64_t from = std::max<std::int64_t>(moment, 0);
    const MoviePosition lastMoment = movie.At(from + position.remainingMs - 1, looping);
    Require(!lastMoment.ended && lastMoment.frame == position.frame && lastMoment.remainingMs == 1);
    RequireNextFrame(movie, position, movie.At(from + position.remainingMs, looping), looping);
}

// Played once, a later moment never shows an earlier frame.
void RequireOnceIsOrdered(const AnimationMovie& movie, std::int64_t earlier, std::int64_t later) {
    if (movie.Frames().empty())
        return;
    const MoviePosition first = movie.At(std::min(earlier, later), false);
    const MoviePosition second = movie.At(std::max(earlier, later), false);
    Require(first.frame <= second.frame && (!first.ended || second.ended));
}

bool Near(double value, double expected) {
    return std::abs(value - expected) <= 1e-6 * std::max(1.0, std::abs(expected));
}

// The drawn span of `drawn` pixels starts somewhere from flush with one end of the `available`
// pixels to flush with the other.
bool Aligned(double start, double drawn, double available) {
    const double spare = available - drawn;
    return start >= std::min(0.0, spare) - 1e-6 && start <= std::max(0.0, spare) + 1e-6;
}

void RequirePlacement(const AnimationMovie& movie, FuzzedDataProvider& input) {
    const double stageWidth = static_cast<double>(movie.Stage().Width()) / kPageUnitsPerPoint;
    const double stageHeight = static_cast<double>(movie.Stage().Height()) / kPageUnitsPerPoint;
    const int width = input.ConsumeIntegralInRange(0, 20000);
    const int height = input.ConsumeIntegralInRange(0, 20000);
    const int mode = input.ConsumeIntegralInRange(-1, 3);
    const int alignment = input.ConsumeIntegralInRange(0, 15);
    const MoviePlacement placement =
        PlaceMovie(stageWidth, stageHeight, width, height, mode, alignment);
    const double drawnWidth = stageWidth * placement.pixelsPerPointX;
    const double drawnHeight = stageHeight * placement.pixelsPerPointY;
    Require(std::isfinite(placement.left) && std::isfinite(placement.top));
    if (mode == kExactFit) {
        Require(Near(drawnWidth, width) && Near(drawnHeight, height));
    } else {
        Require(placement.pixelsPerPointX == placement.pixelsPerPointY);
        const bool fitsWidth = Near(drawnWidth, width);
        const bool fitsHeight = Near(drawnHeight, height);
        Require(fitsWidth || fitsHeight);
        if (mode == kNoBorder)
            Require(drawnWidth >= width - 1e-6 && drawnHeight >= height - 1e-6);
        else
            Require(drawnWidth <= width + 1e-6 && drawnHeight <= height + 1e-6);
    }
    Require(Aligned(placement.left, drawnWidth, width) &&
            Aligned(placement.top, drawnHeight, height));
}

// The movie a refused read must leave as it was: one frame of one line.
AnimationMovie KeptMovie() {
    std::istringstream text(
        "TARQ movie 1\nstage 7 5\nbackground 1 2 3\nframes 1\nframe 70\n"
        "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Vexeldraw v1.0\n%VexeldrawStats: 3 4 0\n"
        "%%HiResBoundingBox: 0 0 10 10\n%%EndProlog\n0 0 m\n10 10 l\nS\n");
    std::ostringstream diagnostics;
    AnimationMovie movie;
    Require(ReadAnimationMovie(text, diagnostics, movie));
    return movie;
}

// Reading the first frame's art alone, then every later frame's when asked for, gives the same
// movie as a full read, and refuses exactly the movies a full read refuses.
void RequireSameReadFrameByFrame(const std::string& text, bool readInFull,
                                 const AnimationMovie& full) {
    AnimationMovie movie;
    std::ostringstream diagnostics;
    bool read = ReadAnimationMovie(text, diagnostics, movie, MovieArtReading::kFirstFrame);
    for (std::size_t frame = 0; read && frame < movie.Frames().size(); ++frame)
        read = movie.ReadFrameArt(frame, diagnostics);
    Require(read == readInFull);
    if (!read) {
        Require(!diagnostics.str().empty() && LineCount(diagnostics.str()) == 0);
        return;
    }
    Require(diagnostics.str().empty() && movie.Stage() == full.Stage() &&
            movie.Background() == full.Background() && movie.DurationMs() == full.DurationMs() &&
            movie.Frames().size() == full.Frames().size());
    for (std::size_t frame = 0; frame < movie.Frames().size(); ++frame) {
        const ArtDrawing& art = movie.Frames()[frame].art;
        const ArtDrawing& fullArt = full.Frames()[frame].art;
        Require(movie.Frames()[frame].durationMs == full.Frames()[frame].durationMs &&
                std::string(art.Commands()) == fullArt.Commands() &&
                art.Operands() == fullArt.Operands() && art.Centre() == fullArt.Centre());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input is the movie text followed by a fixed block of playing parameters.
    if (size < kParameterBytes)
        return 0;
    const std::size_t textSize = size - kParameterBytes;
    FuzzedDataProvider parameters(data + textSize, kParameterBytes);
    const std::int64_t moments[] = {
        parameters.ConsumeIntegralInRange<std::int64_t>(-kLatestMoment, kLatestMoment),
        parameters.ConsumeIntegralInRange<std::int64_t>(0, 1 << 20),
        parameters.ConsumeIntegralInRange<std::int64_t>(-10, 1 << 12),
    };
    const std::string text(reinterpret_cast<const char*>(data), textSize);
    std::istringstream in(text);

    static const AnimationMovie kept = KeptMovie();
    AnimationMovie movie = kept;
    std::ostringstream diagnostics;
    const bool read = ReadAnimationMovie(in, diagnostics, movie);
    RequireSameReadFrameByFrame(text, read, movie);
    if (!read) {
        const std::string message = diagnostics.str();
        Require(!message.empty() && LineCount(message) == 0);
        Require(movie.Stage() == kept.Stage() && movie.Background() == kept.Background() &&
                movie.Frames().size() == 1 && movie.Frames()[0].durationMs == 70 &&
                std::string(movie.Frames()[0].art.Commands()) == "mlS");
        return 0;
    }
    Require(diagnostics.str().empty());
    Require(movie.Stage().Width() > 0 && movie.Stage().Height() > 0);
    std::int64_t duration = 0;
    for (const MovieFrame& frame : movie.Frames()) {
        Require(frame.durationMs >= 1 && frame.art.HasCommands());
        duration += frame.durationMs;
        RequireDrawsCleanly(movie, frame);
    }
    Require(movie.DurationMs() == duration);

    for (const bool looping : {false, true}) {
        for (const std::int64_t moment :
             {moments[0], moments[1], moments[2], std::int64_t{0}, duration - 1, duration})
            RequirePositionAt(movie, moment, looping);
    }
    RequireOnceIsOrdered(movie, moments[0], moments[1]);
    RequireOnceIsOrdered(movie, moments[1], moments[2]);

    RequirePlacement(movie, parameters);
    return 0;
}
