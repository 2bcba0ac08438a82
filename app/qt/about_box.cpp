/*
 * Runs a modal box that puts an animation player over the logo's rectangle and swaps it for the
 * logo when the movie ends. OnInitDialog creates the player, which starts a timer on the box;
 * timerEvent polls the player through it and clears up.
 */
#include "app/qt/about_box.h"

#include "app/qt/dialog_control_text.h"
#include "app/qt/help_viewer.h"
#include "platform/qt/qt_windows1252.h"

#include <QLabel>
#include <QTimerEvent>

namespace tarq {
namespace {

constexpr int kAboutBox = 100;
constexpr int kMinimumWidth = 500;
constexpr int kDates = 1018;
constexpr int kLogo = 1020;
constexpr int kAnimation = 168;
constexpr QColor kLightGrey(0xC0, 0xC0, 0xC0);

} // namespace

void ShowAboutBox(QWidget* parent, const std::string& datesText) {
    AboutBox box(datesText, parent);
    box.ShowModal();
}

AboutBox::AboutBox(const std::string& datesText, QWidget* parent)
    : ScaledDialog(kAboutBox, parent), datesText_(datesText) {
    SetMinimumWidth(kMinimumWidth);
    InstallHelpKey(*this, "about");
}

void AboutBox::OnInitDialog() {
    SetLabelText(*ControlAs<QLabel>(kDates), Windows1252ToQString(datesText_));
    QWidget* logo = Control(kLogo);
    animation_ = AnimationPlayer::CreateFromResource(kAnimation, logo->geometry(), this, true);
    if (!animation_) {
        ShowLogo();
        return;
    }
    animation_->SetAlignment(4);
    animation_->SetScaleMode(1);
    animation_->SetContextMenu(false);
    animation_->SetBackgroundColour(kLightGrey);
}

void AboutBox::timerEvent(QTimerEvent* event) {
    // The null test comes first because the id is read from the player; other timers go to the
    // base class.
    if (!animation_ || event->timerId() != animation_->timerId()) {
        ScaledDialog::timerEvent(event);
        return;
    }
    if (!animation_->IsFinished())
        return;
    // The timer belongs to the box, so releasing the player would not stop it.
    killTimer(event->timerId());
    animation_.reset();
    ShowLogo();
}

void AboutBox::ShowLogo() {
    Control(kLogo)->show();
}

} // namespace tarq
