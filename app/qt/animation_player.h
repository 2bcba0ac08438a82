#pragma once

// Plays one of the program's stored animations (resources 133 and 168) in a child window.
// Creation fails, silently, when the movie is missing or cannot be read; the caller then
// shows its still picture instead.
//
// The caller owns the player and must release it before the parent is destroyed (a member of
// the parent's class is released in time), since the parent would otherwise delete its child
// first.
//
// A movie played once: the parent gets a 100 ms timer (QObject::startTimer on the parent; its
// id is timerId()). In the parent's timerEvent, when the event's id is timerId() and
// IsFinished() holds, kill that timer, release the player and show the still picture. The
// finished() signal reports the same moment without polling.
//
// A movie may come with the art of its first frame alone, as a stored movie does, so that the
// player shows at once: every later frame's art is read when the frame first comes due. A
// frame that does not read stops the movie there, as its end would (finished() is sent), on
// the frame shown before it.
//
// The properties, as this player understands them:
// - playing: on plays from where the movie stands (from the start when it has ended); off
//   holds the frame shown. A new player plays.
// - looping: on starts the movie again after its last frame; off stops it there, keeping that
//   frame. A new player loops.
// - quality: 0 draws without antialiasing, anything else smooths the edges (the default).
// - scale mode and alignment: how the stage fits the player's rectangle (movie_placement.h);
//   show all and centred at first.
// - background colour: fills the player's rectangle behind the drawing; an invalid colour
//   gives back the movie's own.
// - context menu: on, a right click offers "Play" and "Loop" to switch; off (the default),
//   a right click does nothing.

#include "app/animation_movie.h"

#include <QColor>
#include <QElapsedTimer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace tarq {

class AnimationPlayer : public QWidget {
    Q_OBJECT
public:
    // The player of movie `resource` at `rect` in `parent`, visible, or null when it cannot be
    // created. With `playOnce` it plays once and the parent gets a 100 ms timer whose id is
    // reported by timerId(); a movie that has already ended fails creation.
    static std::unique_ptr<AnimationPlayer> CreateFromResource(int resource, const QRect& rect,
                                                               QWidget* parent, bool playOnce);
    // The same for a movie already read; null when `parent` is null or, with `playOnce`, when
    // the movie ends at once.
    static std::unique_ptr<AnimationPlayer> Create(AnimationMovie movie, const QRect& rect,
                                                   QWidget* parent, bool playOnce);

    // True when the movie no longer plays; the player's window is then hidden for good.
    bool IsFinished();
    // The id of the parent's 100 ms timer of a movie played once; 0 when there is none.
    int timerId() const { return parentTimer_; }

    bool IsPlaying() const { return playing_; }
    bool IsLooping() const { return looping_; }

    void SetPlaying(bool playing);
    void SetLooping(bool looping);
    void SetQuality(int quality);
    void SetScaleMode(int mode);
    void SetAlignment(int alignment);
    void SetBackgroundColour(QColor colour);
    void SetContextMenu(bool enabled);

signals:
    // The movie stopped playing: it reached its end, or playing was switched off.
    void finished();

protected:
    explicit AnimationPlayer(QWidget* parent);

    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Brings the playing time up to now, shows the frame due and waits for the next one;
    // stops at the end of a movie played once.
    void Advance();
    void Stop();

    AnimationMovie movie_;
    bool playing_ = false;
    bool looping_ = true;
    bool antialiased_ = true;
    int scaleMode_ = 0;
    int alignment_ = 0;
    QColor background_;
    bool contextMenu_ = false;

    // The playing time, in milliseconds from the start; a looping movie's stays within one
    // round. The clock measures what passed since it was last brought up to date.
    std::int64_t elapsedMs_ = 0;
    // The frame drawn: the one due when the time was last brought up to date.
    std::size_t shownFrame_ = 0;
    QElapsedTimer clock_;
    QTimer frameTimer_;
    int parentTimer_ = 0;
};

} // namespace tarq
