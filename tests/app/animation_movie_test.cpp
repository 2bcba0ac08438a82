// The movie file: its header, its frames of art with their durations, what is refused, and
// which frame shows at a time when the movie loops or plays once.

#include "app/animation_movie.h"
#include "page/page_units.h"
#include "tests/app/animation_movie_fixture.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace tarq {
namespace {

using movie_fixture::LineArt;
using movie_fixture::MovieHeader;
using movie_fixture::MovieText;
using movie_fixture::ReadMovie;
using movie_fixture::ReadResult;

// The stage comes back with its top left corner at the origin and its height running down into
// negative y, so 385 by 279 points has its lower edge at -279.
TEST(ReadAnimationMovie, ReadsStageBackgroundAndEachFrameWithItsDuration) {
    AnimationMovie movie;
    const ReadResult result = ReadMovie(MovieText({40, 120}), movie);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(movie.Stage(), (PageRect{0, -Points(279), Points(385), 0}));
    EXPECT_EQ(movie.Background(), MakeRgb(245, 247, 250));
    ASSERT_EQ(movie.Frames().size(), 2u);
    EXPECT_EQ(movie.Frames()[0].durationMs, 40);
    EXPECT_EQ(movie.Frames()[1].durationMs, 120);
    // LineArt's three drawing lines leave one letter each in the command string; their operands
    // are not part of it.
    for (const MovieFrame& frame : movie.Frames())
        EXPECT_STREQ(frame.art.Commands(), "mlS");
    // The movie's length is the sum of its frames' durations, here 40 + 120.
    EXPECT_EQ(movie.DurationMs(), 160);
}

// A count of 0 in the header is valid. With no frame to show and a total of 0 ms to wrap around,
// looping cannot keep such a movie running, so it reports its end in both modes.
TEST(ReadAnimationMovie, AMovieWithoutFramesReadsAndHasEndedAtOnce) {
    AnimationMovie movie;
    ASSERT_TRUE(ReadMovie(MovieHeader(0), movie).ok);
    EXPECT_TRUE(movie.Frames().empty());
    EXPECT_TRUE(movie.At(0, false).ended);
    EXPECT_TRUE(movie.At(0, true).ended);
}

// The message is compared whole, so a second message or a trailing line feed would fail the case
// too.
struct RefusedCase {
    const char* name;
    std::string text;
    std::string message;
};

TEST(ReadAnimationMovie, RefusesABrokenMovieWithOneMessageAndKeepsTheMovieItHad) {
    const std::string oneFrame = "frame 40\n" + LineArt();
    // Most cases break one thing in an otherwise valid text. Cutting 13 characters drops the
    // fixture's signature line with its line feed, and cutting the last 2 from LineArt drops "S"
    // and its line feed, leaving two commands where the art's statistics line announces three.
    // Messages count frames from 1.
    const RefusedCase cases[] = {
        {"Empty", "", "Not a movie"},
        {"OtherSignature", "TARQ movie 2\n" + MovieHeader(0).substr(13), "Not a movie"},
        {"CarriageReturns", "TARQ movie 1\r\nstage 1 1\r\n", "Not a movie"},
        {"ZeroWidthStage", MovieHeader(0, "stage 0 279"), "Invalid stage"},
        {"StageWithoutHeight", MovieHeader(0, "stage 385"), "Invalid stage"},
        {"StageWithAThirdNumber", MovieHeader(0, "stage 385 279 1"), "Invalid stage"},
        {"StageTooWideForPageUnits", MovieHeader(0, "stage 60000 279"), "Invalid stage"},
        {"BackgroundOutOfRange", "TARQ movie 1\nstage 1 1\nbackground 256 0 0\nframes 0\n",
         "Invalid background"},
        {"NegativeFrameCount", MovieHeader(-1), "Invalid frame count"},
        {"ZeroDuration", MovieHeader(1) + "frame 0\n" + LineArt(), "Invalid start of frame 1"},
        {"TextBeforeTheFirstFrame", MovieHeader(1) + "%%Comment\n" + oneFrame,
         "Invalid start of frame 1"},
        {"MissingFrame", MovieHeader(3) + oneFrame + oneFrame,
         "The movie has 2 frames, its header says 3"},
        {"ExtraFrame", MovieHeader(1) + oneFrame + oneFrame,
         "The movie has 2 frames, its header says 1"},
        {"FrameWithoutArt", MovieHeader(2) + "frame 40\n" + oneFrame, "Frame 1: Premature EOF"},
        // The file ends on the frame's own line, without a line feed.
        {"EndsOnAFrameLine", MovieHeader(1) + "frame 40", "Frame 1: Premature EOF"},
        {"FrameWithShortArt",
         MovieHeader(2) + oneFrame + "frame 40\n" + LineArt().substr(0, LineArt().size() - 2),
         "Frame 2: Missing commands."},
    };
    for (const RefusedCase& refused : cases) {
        AnimationMovie movie;
        // The movie holds a good one-frame film before each refused read. Its 70 ms occurs in none
        // of the refused texts, so a reader that stored its result before it had checked
        // everything would show here.
        ASSERT_TRUE(ReadMovie(MovieText({70}), movie).ok);
        const ReadResult result = ReadMovie(refused.text, movie);
        EXPECT_FALSE(result.ok) << refused.name;
        EXPECT_EQ(result.message, refused.message) << refused.name;
        // Stops the test if the frame is gone, because the next line indexes it.
        ASSERT_EQ(movie.Frames().size(), 1u) << refused.name;
        EXPECT_EQ(movie.Frames()[0].durationMs, 70) << refused.name;
    }
}

// Reading the first frame's art alone checks the rest of the file as a full read does, and a
// later frame's art is read, or refused with the full read's message, when it is asked for.
TEST(ReadAnimationMovie, WithTheFirstFramesArtAloneTheOthersAreReadWhenAskedFor) {
    const std::string shortArt = LineArt().substr(0, LineArt().size() - 2);
    // Only the third frame's art is broken, so the first read below succeeds and the fault
    // surfaces when that frame is asked for.
    const std::string text = MovieHeader(3) + "frame 40\n" + LineArt() + "frame 50\n" + LineArt() +
                             "frame 60\n" + shortArt;
    AnimationMovie movie;
    std::ostringstream diagnostics;
    ASSERT_TRUE(ReadAnimationMovie(text, diagnostics, movie, MovieArtReading::kFirstFrame));
    EXPECT_EQ(diagnostics.str(), "");
    ASSERT_EQ(movie.Frames().size(), 3u);
    // The durations stand on the frame lines, so 40 + 50 + 60 is known while two frames still have
    // no art.
    EXPECT_EQ(movie.DurationMs(), 150);
    EXPECT_TRUE(movie.HasArt(0));
    EXPECT_STREQ(movie.Frames()[0].art.Commands(), "mlS");
    EXPECT_FALSE(movie.HasArt(1));

    const AnimationMovie copy = movie; // shares the text the unread frames are read from
    // Emptying the movie that was read shows that its copies do not depend on it for the text.
    movie = AnimationMovie();
    AnimationMovie reading = copy;
    EXPECT_TRUE(reading.ReadFrameArt(1, diagnostics));
    EXPECT_TRUE(reading.HasArt(1));
    EXPECT_STREQ(reading.Frames()[1].art.Commands(), "mlS");
    EXPECT_TRUE(reading.ReadFrameArt(1, diagnostics)); // read once, then kept
    EXPECT_EQ(diagnostics.str(), "");
    // Art read into one copy stays there: the movie it was copied from still lacks frame 1.
    EXPECT_FALSE(copy.HasArt(1));

    // Index 2 is "Frame 3" in the message. The one stream has collected the output of each call so
    // far, so the exact match also shows that the earlier reads wrote nothing.
    EXPECT_FALSE(reading.ReadFrameArt(2, diagnostics));
    EXPECT_EQ(diagnostics.str(), "Frame 3: Missing commands.");
    EXPECT_FALSE(reading.HasArt(2));
    EXPECT_EQ(ReadMovie(text, movie).message, "Frame 3: Missing commands.");
}

// Every refusal a full read makes before it reaches a later frame's art, reading the first
// frame's art alone makes too, with the same message.
TEST(ReadAnimationMovie, WithTheFirstFramesArtAloneTheHeaderAndFrameLinesAreCheckedInFull) {
    const std::string oneFrame = "frame 40\n" + LineArt();
    const std::string shortArt = LineArt().substr(0, LineArt().size() - 2);
    // The second frame's zero duration and the missing third frame lie beyond the only art that is
    // read, so finding them takes a walk over all frame lines.
    const RefusedCase cases[] = {
        {"Empty", "", "Not a movie"},
        {"ZeroWidthStage", MovieHeader(0, "stage 0 279"), "Invalid stage"},
        {"ZeroDurationLater", MovieHeader(2) + oneFrame + "frame 0\n" + LineArt(),
         "Invalid start of frame 2"},
        {"MissingFrame", MovieHeader(3) + oneFrame + oneFrame,
         "The movie has 2 frames, its header says 3"},
        {"FirstFrameWithShortArt", MovieHeader(2) + "frame 40\n" + shortArt + oneFrame,
         "Frame 1: Missing commands."},
    };
    for (const RefusedCase& refused : cases) {
        AnimationMovie movie;
        std::ostringstream diagnostics;
        EXPECT_FALSE(
            ReadAnimationMovie(refused.text, diagnostics, movie, MovieArtReading::kFirstFrame))
            << refused.name;
        EXPECT_EQ(diagnostics.str(), refused.message) << refused.name;
        // The full read runs on the same text, which ties the two ways of reading to one wording.
        EXPECT_EQ(ReadMovie(refused.text, movie).message, refused.message) << refused.name;
    }
}

// The expected position lists the frame's index, the milliseconds left of that frame, and whether
// the movie has ended.
struct TimeCase {
    std::int64_t elapsedMs;
    bool looping;
    MoviePosition expected;
};

TEST(AnimationMovieAt, ShowsEachFrameForItsDurationThenLoopsOrHoldsTheLast) {
    AnimationMovie movie;
    ASSERT_TRUE(ReadMovie(MovieText({40, 120, 60}), movie).ok);
    // The frames start at 0, 40 and 160 ms and the movie ends at 220. A frame's end belongs to the
    // next one: 159 leaves 1 ms of frame 1, 160 opens frame 2. A time before 0 counts as 0. Played
    // once, 220 and later hold frame 2 with nothing left; looping takes the remainder, so 260 is
    // 40 and 2419 is 219.
    const TimeCase cases[] = {
        {-5, false, {0, 40, false}},  {0, false, {0, 40, false}},  {39, false, {0, 1, false}},
        {40, false, {1, 120, false}}, {159, false, {1, 1, false}}, {160, false, {2, 60, false}},
        {219, false, {2, 1, false}},  {220, false, {2, 0, true}},  {5000, false, {2, 0, true}},
        {219, true, {2, 1, false}},   {220, true, {0, 40, false}}, {260, true, {1, 120, false}},
        {2200, true, {0, 40, false}}, {2419, true, {2, 1, false}},
    };
    for (const TimeCase& time : cases) {
        const MoviePosition position = movie.At(time.elapsedMs, time.looping);
        const std::string label =
            std::to_string(time.elapsedMs) + (time.looping ? " ms looping" : " ms once");
        EXPECT_EQ(position.frame, time.expected.frame) << label;
        EXPECT_EQ(position.remainingMs, time.expected.remainingMs) << label;
        EXPECT_EQ(position.ended, time.expected.ended) << label;
    }
}

} // namespace
} // namespace tarq
