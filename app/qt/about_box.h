#pragma once

// The About box: release dates, the makers' notices, the logo drawn in by its animation.

#include "app/qt/animation_player.h"
#include "app/qt/scaled_dialog.h"

#include <memory>
#include <string>

class QWidget;

namespace tarq {

// Shows the About box modally with `datesText` beside the release dates label.
void ShowAboutBox(QWidget* parent, const std::string& datesText);

// The About box, at least 500 pixels wide. Its animation plays once where the logo stands and
// the logo shows when it ends, or at once when there is no animation to play.
class AboutBox : public ScaledDialog {
    Q_OBJECT
public:
    AboutBox(const std::string& datesText, QWidget* parent);

protected:
    void OnInitDialog() override;
    // The animation's 100 ms check of whether it still plays; the logo takes its place when
    // it has ended.
    void timerEvent(QTimerEvent* event) override;

private:
    void ShowLogo();

    std::string datesText_;
    std::unique_ptr<AnimationPlayer> animation_;
};

} // namespace tarq
