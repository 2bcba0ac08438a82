#include "app/qt/animation_player.h"

namespace tarq {

AnimationPlayer::AnimationPlayer(QWidget* parent) : QWidget(parent) {}

std::unique_ptr<AnimationPlayer> AnimationPlayer::CreateFromResource(int, const QRect&, QWidget*,
                                                                     bool) {
    return nullptr;
}

bool AnimationPlayer::IsFinished() {
    return true;
}
void AnimationPlayer::SetPlaying(bool) {}
void AnimationPlayer::SetLooping(bool) {}
void AnimationPlayer::SetQuality(int) {}
void AnimationPlayer::SetScaleMode(int) {}
void AnimationPlayer::SetAlignment(int) {}
void AnimationPlayer::SetBackgroundColour(QColor) {}
void AnimationPlayer::SetContextMenu(bool) {}

} // namespace tarq
