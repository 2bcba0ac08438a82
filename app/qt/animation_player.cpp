/*
 * Plays a movie by elapsed time instead of counting frames. Advance adds the time passed to
 * elapsedMs_, looks up the frame due, reads its art and sets a timer for what remains of that
 * frame; painting then uses shownFrame_. Switching play or looping goes through Advance as well,
 * so time already passed counts under the old setting. For a movie played once, Create also starts
 * a timer on the parent, which is expected to poll IsFinished.
 */
#include "app/qt/animation_player.h"

#include "app/movie_placement.h"
#include "app/qt/movie_frame_painting.h"
#include "app/qt/resource_data.h"
#include "page/page_units.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

namespace tarq {
namespace {

constexpr int kCheckIntervalMs = 100;

// The stored movie of `resource`; none when it is missing or does not read. Creation fails
// silently, so the reader's reason is not shown. Only the first frame's art is read now,
// every later frame's when it is first due, so the player shows at once.
std::optional<AnimationMovie> ReadMovieResource(int resource) {
    // Resource 168, for example, is read from movies/168.movie.
    const std::optional<QByteArray> bytes =
        ReadResource(QStringLiteral("movies/%1.movie").arg(resource));
    if (!bytes)
        return std::nullopt;
    std::ostringstream reason;
    AnimationMovie movie;
    if (!ReadAnimationMovie(bytes->toStdString(), reason, movie, MovieArtReading::kFirstFrame))
        return std::nullopt;
    return movie;
}

QColor ToQColor(RgbColour colour) {
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

} // namespace

AnimationPlayer::AnimationPlayer(QWidget* parent) : QWidget(parent) {
    // Frames may last different times, so Advance sets the timer anew for the next one.
    frameTimer_.setSingleShot(true);
    connect(&frameTimer_, &QTimer::timeout, this, &AnimationPlayer::Advance);
}

std::unique_ptr<AnimationPlayer> AnimationPlayer::CreateFromResource(int resource,
                                                                     const QRect& rect,
                                                                     QWidget* parent,
                                                                     bool playOnce) {
    std::optional<AnimationMovie> movie = ReadMovieResource(resource);
    if (!movie)
        return nullptr;
    return Create(std::move(*movie), rect, parent, playOnce);
}

std::unique_ptr<AnimationPlayer> AnimationPlayer::Create(AnimationMovie movie, const QRect& rect,
                                                         QWidget* parent, bool playOnce) {
    if (!parent)
        return nullptr;
    // The constructor is protected, which rules out std::make_unique.
    std::unique_ptr<AnimationPlayer> player(new AnimationPlayer(parent));
    player->movie_ = std::move(movie);
    player->background_ = ToQColor(player->movie_.Background());
    player->setGeometry(rect);
    player->show();
    player->SetPlaying(true);
    if (!playOnce)
        return player;
    player->SetLooping(false);
    player->raise();
    // Switching looping off may already have ended the movie. The player is then deleted on
    // return, before any timer is started on the parent.
    if (player->IsFinished())
        return nullptr;
    player->parentTimer_ = parent->startTimer(kCheckIntervalMs);
    return player;
}

bool AnimationPlayer::IsFinished() {
    // Brings the time up to date first, so the answer holds for now and not for the last frame
    // change.
    if (playing_)
        Advance();
    if (playing_)
        return false;
    hide();
    return true;
}

void AnimationPlayer::SetPlaying(bool playing) {
    if (playing == playing_)
        return;
    if (!playing) {
        // Bringing the time up to date may already reach the end and stop.
        Advance();
        // Stop sends finished(), so a second call after Advance has reached the end would send it
        // twice.
        if (playing_)
            Stop();
        return;
    }
    if (movie_.At(elapsedMs_, looping_).ended)
        elapsedMs_ = 0;
    playing_ = true;
    // Started afresh so that the time spent paused does not count as playing time.
    clock_.start();
    Advance();
}

void AnimationPlayer::SetLooping(bool looping) {
    // Wraps the time while the old setting still holds: at 1200 ms a looping 1000 ms movie stands
    // at 200, but with looping already off it would be past its end.
    if (playing_)
        Advance();
    looping_ = looping;
    // Sets the frame timer again, since the new setting can change whether the movie ends after
    // this frame.
    if (playing_)
        Advance();
}

void AnimationPlayer::SetQuality(int quality) {
    antialiased_ = quality != 0;
    update();
}

void AnimationPlayer::SetScaleMode(int mode) {
    scaleMode_ = mode;
    update();
}

void AnimationPlayer::SetAlignment(int alignment) {
    alignment_ = alignment;
    update();
}

void AnimationPlayer::SetBackgroundColour(QColor colour) {
    background_ = colour.isValid() ? colour : ToQColor(movie_.Background());
    update();
}

void AnimationPlayer::SetContextMenu(bool enabled) {
    contextMenu_ = enabled;
}

void AnimationPlayer::Advance() {
    if (!playing_)
        return;
    elapsedMs_ += clock_.restart();
    // The duration test avoids a remainder by zero. A 1000 ms movie at 2500 ms continues at 500.
    if (looping_ && movie_.DurationMs() > 0)
        elapsedMs_ %= movie_.DurationMs();
    const MoviePosition position = movie_.At(elapsedMs_, looping_);
    // A frame whose art does not read ends the movie on the frame shown before it.
    std::ostringstream reason;
    if (!movie_.Frames().empty() && !movie_.ReadFrameArt(position.frame, reason)) {
        Stop();
        return;
    }
    // Set after the art has been read, so a failed read leaves the earlier frame on show.
    shownFrame_ = position.frame;
    update();
    if (position.ended) {
        Stop();
        return;
    }
    frameTimer_.start(static_cast<int>(position.remainingMs));
}

void AnimationPlayer::Stop() {
    // Cleared before the signal goes out, so a slot that asks IsPlaying gets false and one that
    // calls SetPlaying(true) does restart the movie.
    playing_ = false;
    frameTimer_.stop();
    emit finished();
}

void AnimationPlayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    // Without frames shownFrame_ has nothing to index, so just the background is painted.
    if (movie_.Frames().empty())
        return;
    painter.setRenderHint(QPainter::Antialiasing, antialiased_);
    const PageRect& stage = movie_.Stage();
    const MoviePlacement placement =
        PlaceMovie(static_cast<double>(stage.Width()) / kPageUnitsPerPoint,
                   static_cast<double>(stage.Height()) / kPageUnitsPerPoint, width(), height(),
                   scaleMode_, alignment_);
    PaintMovieFrame(painter, movie_, movie_.Frames()[shownFrame_], rect(), placement);
}

void AnimationPlayer::contextMenuEvent(QContextMenuEvent* event) {
    // Accepted even with the menu off; otherwise Qt would pass the right click on to the parent.
    event->accept();
    if (!contextMenu_)
        return;
    QMenu menu(this);
    QAction* play = menu.addAction(QStringLiteral("Play"));
    play->setCheckable(true);
    // Set before the connection is made, so that showing the current state does not itself call
    // SetPlaying; the loop entry follows the same order.
    play->setChecked(playing_);
    connect(play, &QAction::toggled, this, &AnimationPlayer::SetPlaying);
    QAction* loop = menu.addAction(QStringLiteral("Loop"));
    loop->setCheckable(true);
    loop->setChecked(looping_);
    connect(loop, &QAction::toggled, this, &AnimationPlayer::SetLooping);
    menu.exec(event->globalPos());
}

} // namespace tarq
