#pragma once

// Plays one of the program's stored animations (resources 133 and 168) in a child window.
// Creation fails, silently, when the movie is missing or cannot be read; the caller then
// shows its still picture instead.

#include <QColor>
#include <QRect>
#include <QWidget>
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

    // True when the movie no longer plays; the player's window is then hidden for good.
    bool IsFinished();

    void SetPlaying(bool playing);
    void SetLooping(bool looping);
    void SetQuality(int quality);
    void SetScaleMode(int mode);
    void SetAlignment(int alignment);
    void SetBackgroundColour(QColor colour);
    void SetContextMenu(bool enabled);

protected:
    explicit AnimationPlayer(QWidget* parent);
};

} // namespace tarq
