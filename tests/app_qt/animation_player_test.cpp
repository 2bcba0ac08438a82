// The animation player's contract: silent failure, playing once with the parent's check timer,
// looping, the stored movies, and how a frame is fitted and coloured.

#include "app/movie_placement.h"
#include "app/qt/animation_player.h"
#include "app/qt/resource_data.h"
#include "tests/app/animation_movie_fixture.h"
#include "tests/platform/widgets/qt_widgets_fixture.h"

#include <QImage>
#include <QMenu>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimerEvent>
#include <chrono>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

namespace tarq {
namespace {

using movie_fixture::ArtText;
using movie_fixture::LineArt;
using movie_fixture::MovieText;
using movie_fixture::ReadMovieText;

// Plays small movies written as text, and the stored ones, in real widgets on a shown parent, and
// watches the finished signal, the parent's timer events and the drawn pixels. A player moves on
// while a Qt wait runs the event loop, so spies and first grabs placed before the wait still catch
// the opening state. The end of a movie played once shows up both in the signal and in a check
// timer owned by the parent, which the tests kill there; a looping player has no such timer.
constexpr int kWaitMs = 5000;

// A parent that notes the ids of the timer events it gets, as the About box does.
class TimerWatchingParent : public QWidget {
public:
    std::vector<int> timerIds;

protected:
    // The event is recorded and nothing else, so the timer goes on firing until a test kills it by
    // its id.
    void timerEvent(QTimerEvent* event) override { timerIds.push_back(event->timerId()); }
};

class AnimationPlayerTest : public QtWidgetsTest {
protected:
    void SetUp() override {
        parent_.resize(400, 300);
        // A child widget counts as visible only when its parent is shown, so the isVisible checks
        // depend on this.
        parent_.show();
    }

    TimerWatchingParent parent_;
    const QRect rect_{10, 10, 200, 100};
};

TEST_F(AnimationPlayerTest, AMissingMovieGivesNoPlayer) {
    for (bool playOnce : {false, true})
        EXPECT_EQ(AnimationPlayer::CreateFromResource(999, rect_, &parent_, playOnce), nullptr);
}

TEST_F(AnimationPlayerTest, AMovieThatEndsAtOnceFailsOnlyWhenPlayedOnce) {
    // A movie without frames is over as soon as it starts. Played once, that is reported as a
    // failure with a null player; looping, a player is still made but is finished from the start.
    EXPECT_EQ(AnimationPlayer::Create(ReadMovieText(MovieText({})), rect_, &parent_, true),
              nullptr);
    EXPECT_TRUE(parent_.findChildren<AnimationPlayer*>().empty());
    QTest::qWait(150); // no check timer was started for it
    EXPECT_TRUE(parent_.timerIds.empty());

    const auto looping =
        AnimationPlayer::Create(ReadMovieText(MovieText({})), rect_, &parent_, false);
    ASSERT_NE(looping, nullptr);
    EXPECT_TRUE(looping->IsFinished());
}

TEST_F(AnimationPlayerTest, PlayedOnceItEndsAndTheParentsTimerSeesItFinished) {
    const auto player =
        AnimationPlayer::Create(ReadMovieText(MovieText({30, 30})), rect_, &parent_, true);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isVisible());
    EXPECT_NE(player->timerId(), 0);
    EXPECT_FALSE(player->IsLooping());
    EXPECT_FALSE(player->IsFinished());
    // The spy is attached before any events run, so it cannot miss the end of a movie that lasts
    // just 60 ms.
    QSignalSpy finished(player.get(), &AnimationPlayer::finished);

    EXPECT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, kWaitMs));
    // The signal and the timer are waited for separately because the check timer may fire some
    // time after the movie has ended.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !parent_.timerIds.empty(); }, kWaitMs));
    EXPECT_EQ(parent_.timerIds.front(), player->timerId());
    EXPECT_TRUE(player->IsFinished());
    EXPECT_TRUE(player->isHidden());
    // The timer was started on the parent, so the id has to be killed there and not on the player.
    parent_.killTimer(player->timerId());
}

TEST_F(AnimationPlayerTest, ALoopingMovieKeepsPlaying) {
    const auto player =
        AnimationPlayer::Create(ReadMovieText(MovieText({20, 20})), rect_, &parent_, false);
    ASSERT_NE(player, nullptr);
    // An id of 0 means that no check timer was started, as a looping movie has no end to look for.
    EXPECT_EQ(player->timerId(), 0);
    QSignalSpy finished(player.get(), &AnimationPlayer::finished);
    QTest::qWait(200); // five rounds of the movie
    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(player->IsFinished());
    EXPECT_TRUE(player->isVisible());
}

TEST_F(AnimationPlayerTest, SwitchingPlayingOffFinishesAndOnAgainPlaysFromTheStart) {
    const auto player =
        AnimationPlayer::Create(ReadMovieText(MovieText({20})), rect_, &parent_, false);
    ASSERT_NE(player, nullptr);
    // Looping is turned off in mid-play: the current round runs out and then the movie finishes.
    player->SetLooping(false);
    QSignalSpy finished(player.get(), &AnimationPlayer::finished);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, kWaitMs));
    EXPECT_FALSE(player->IsPlaying());

    player->SetPlaying(true);
    EXPECT_TRUE(player->IsPlaying());
    // The end passes while no event is handled: switching off then stops it once.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    // No events run between this call and the count, so the second signal must be sent from within
    // SetPlaying itself. The first came from the natural end above.
    player->SetPlaying(false);
    EXPECT_EQ(finished.count(), 2);
    EXPECT_TRUE(player->IsFinished());
}

TEST_F(AnimationPlayerTest, BothStoredMoviesLoadAndPlay) {
    const auto category =
        AnimationPlayer::CreateFromResource(133, {0, 0, 385, 279}, &parent_, false);
    ASSERT_NE(category, nullptr);
    EXPECT_TRUE(category->IsPlaying());
    EXPECT_TRUE(category->IsLooping());

    const auto about = AnimationPlayer::CreateFromResource(168, {0, 0, 228, 32}, &parent_, true);
    ASSERT_NE(about, nullptr);
    EXPECT_NE(about->timerId(), 0);
    EXPECT_FALSE(about->IsFinished());
    parent_.killTimer(about->timerId());
}

// A movie read with its first frame's art alone plays on through its later frames; one whose
// later frame does not read stops there, on the frame before, as at its end.
TEST_F(AnimationPlayerTest, LaterFramesAreReadAsTheyComeDueAndABrokenOneStopsTheMovie) {
    // The square fills the whole 10-point stage, so every corner of the first frame is black.
    const std::string square = ArtText("0 g\n0 0 m\n10 0 l\n10 10 l\n0 10 l\nh\nf\n", 7, 9);
    const std::string broken = LineArt().substr(0, LineArt().size() - 2);
    const auto movieOf = [&](const std::string& second) {
        AnimationMovie movie;
        std::ostringstream diagnostics;
        const std::string text = movie_fixture::MovieHeader(2, "stage 10 10") + "frame 30\n" +
                                 square + "frame 1000\n" + second;
        // Reading succeeds even for the broken second frame, because at this point the art of the
        // first frame alone is read. The fault comes to light when that frame is due, 30 ms into
        // the movie.
        EXPECT_TRUE(ReadAnimationMovie(text, diagnostics, movie, MovieArtReading::kFirstFrame));
        return movie;
    };
    const QColor background(245, 247, 250);

    const std::string diagonal = ArtText("1 J\n1 j\n2 w\n0 0 m\n10 10 l\nS\n", 8, 5);
    const auto playing =
        AnimationPlayer::Create(movieOf(diagonal), {0, 0, 20, 20}, &parent_, false);
    ASSERT_NE(playing, nullptr);
    // The 10-point stage is drawn at twice its size, so pixel (17, 17) is near the lower right
    // corner, at 8.5 points each way. No events have run yet, so the first frame still shows.
    EXPECT_EQ(playing->grab().toImage().pixelColor(17, 17), QColor(Qt::black));
    // The thick line of the second frame leaves the square's lower right corner empty.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return playing->grab().toImage().pixelColor(17, 17) == background; }, kWaitMs));
    EXPECT_NE(playing->grab().toImage().pixelColor(10, 10), background); // on the line
    EXPECT_TRUE(playing->IsPlaying());

    // This player is set to loop, yet it must stop and send finished when the second frame cannot
    // be read.
    const auto stopped = AnimationPlayer::Create(movieOf(broken), {0, 0, 20, 20}, &parent_, false);
    ASSERT_NE(stopped, nullptr);
    QSignalSpy finished(stopped.get(), &AnimationPlayer::finished);
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, kWaitMs));
    EXPECT_FALSE(stopped->IsPlaying());
    // Black here means that the square of the first frame is still shown, not an empty player.
    EXPECT_EQ(stopped->grab().toImage().pixelColor(17, 17), QColor(Qt::black));
}

TEST(StoredMovies, TheAboutBoxLogoPlaysForTwoToThreeSecondsAndTheShockLoopsForAFew) {
    const struct {
        int resource;
        std::int64_t shortestMs;
        std::int64_t longestMs;
    } movies[] = {{133, 2000, 5000}, {168, 2000, 3000}};
    for (const auto& stored : movies) {
        const std::optional<QByteArray> bytes =
            ReadResource(QStringLiteral("movies/%1.movie").arg(stored.resource));
        ASSERT_TRUE(bytes.has_value()) << stored.resource;
        const AnimationMovie movie = ReadMovieText(bytes->toStdString());
        // The limits apply to the running time of a single round, which is the sum over the
        // movie's frames.
        EXPECT_GE(movie.DurationMs(), stored.shortestMs) << stored.resource;
        EXPECT_LE(movie.DurationMs(), stored.longestMs) << stored.resource;
    }
}

// A black square on a 10-point stage, in a player twice as wide as high.
TEST_F(AnimationPlayerTest, DrawsTheFrameFittedByScaleModeOnTheBackground) {
    const std::string square = ArtText("0 g\n0 0 m\n10 0 l\n10 10 l\n0 10 l\nh\nf\n", 7, 9);
    const auto player = AnimationPlayer::Create(
        ReadMovieText(MovieText({1000}, square, "stage 10 10")), {0, 0, 40, 20}, &parent_, false);
    ASSERT_NE(player, nullptr);
    const QColor background(245, 247, 250);
    // Each call grabs the widget afresh, so a changed setting shows in the next pixel that is
    // read.
    const auto pixel = [&](int x, int y) { return player->grab().toImage().pixelColor(x, y); };

    EXPECT_EQ(pixel(3, 10), background); // shown whole, centred: 10 pixels of border each side
    EXPECT_EQ(pixel(20, 10), QColor(Qt::black));
    // The stage is scaled by 20 / 10 = 2 to 20 by 20 pixels. Centred, it covers x 10 to 30;
    // aligned left, it covers 0 to 20, so x 3 turns black and x 36 stays background.
    player->SetAlignment(kAlignLeft);
    EXPECT_EQ(pixel(3, 10), QColor(Qt::black));
    EXPECT_EQ(pixel(36, 10), background);
    player->SetBackgroundColour(Qt::red);
    EXPECT_EQ(pixel(36, 10), QColor(Qt::red));
    // An invalid colour does not paint anything of its own but brings back the default background.
    player->SetBackgroundColour(QColor());
    EXPECT_EQ(pixel(36, 10), background);
    // Exact fit gives up the proportions and stretches the square over all 40 by 20 pixels, so x
    // 36 is covered too.
    player->SetScaleMode(kExactFit);
    EXPECT_EQ(pixel(36, 10), QColor(Qt::black));
}

// A thick diagonal line: without antialiasing only the line's and the background's colours.
TEST_F(AnimationPlayerTest, QualityZeroDrawsWithoutAntialiasing) {
    const std::string diagonal = ArtText("1 J\n1 j\n2 w\n0 0 m\n10 10 l\nS\n", 8, 5);
    const auto player = AnimationPlayer::Create(
        ReadMovieText(MovieText({1000}, diagonal, "stage 10 10")), {0, 0, 40, 40}, &parent_, false);
    ASSERT_NE(player, nullptr);
    const auto colourCount = [&] {
        const QImage image = player->grab().toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y));
        }
        return colours.size();
    };
    // Antialiasing blends line and background along the slanted edges, which adds colours to the
    // two pure ones.
    EXPECT_GT(colourCount(), 2);
    player->SetQuality(0);
    EXPECT_EQ(colourCount(), 2);
}

TEST_F(AnimationPlayerTest, TheContextMenuSwitchesLoopingWhenItIsOn) {
    const auto player =
        AnimationPlayer::Create(ReadMovieText(MovieText({1000})), rect_, &parent_, false);
    ASSERT_NE(player, nullptr);
    QContextMenuEvent click(QContextMenuEvent::Mouse, {5, 5}, player->mapToGlobal(QPoint(5, 5)));

    bool menuOpened = false;
    // The check is queued before the click is sent, because an open menu would hold up sendEvent
    // until it closes. Closing any popup found keeps a failing test from hanging.
    QTimer::singleShot(50, [&] {
        menuOpened = QApplication::activePopupWidget() != nullptr;
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    QApplication::sendEvent(player.get(), &click);
    // With the menu off sendEvent returns at once, so this wait is what lets the 50 ms check run
    // while its captured locals still exist.
    QTest::qWait(100);
    EXPECT_FALSE(menuOpened);

    player->SetContextMenu(true);
    QStringList entries;
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            entries << action->text();
        // The second entry is Loop; triggering it turns looping off and must leave the movie
        // playing.
        menu->actions().at(1)->trigger();
        menu->close();
    });
    QApplication::sendEvent(player.get(), &click);
    EXPECT_EQ(entries, (QStringList{"Play", "Loop"}));
    EXPECT_FALSE(player->IsLooping());
    EXPECT_TRUE(player->IsPlaying());
}

} // namespace
} // namespace tarq
