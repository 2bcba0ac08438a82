/*
 * Opens with the focus on the passenger cars button and an animation playing at the spot the
 * template marks with a placeholder. ShowAnimation runs first and may leave no player, which the
 * rest of the dialog does not depend on.
 */
#include "app/qt/category_dialog.h"

#include "app/qt/help_viewer.h"

namespace tarq {
namespace {

constexpr int kPlaceholder = 1000;
constexpr int kPassengerCarsButton = 1051;
constexpr int kAnimation = 133;
constexpr QSize kAnimationSize(385, 279);

} // namespace

CategoryDialog::CategoryDialog(QWidget* parent) : ScaledDialog(kCategoryDialog, parent) {
    InstallHelpKey(*this, "lookup");
}

void CategoryDialog::OnInitDialog() {
    ShowAnimation();
    if (QWidget* passengerCars = Control(kPassengerCarsButton))
        passengerCars->setFocus();
}

// The animation takes the placeholder's place; without a player the placeholder stays, greyed.
void CategoryDialog::ShowAnimation() {
    QWidget* placeholder = Control(kPlaceholder);
    if (!placeholder)
        return;
    // Only the placeholder's position is used; the size is kAnimationSize, whatever the
    // placeholder measures.
    animation_ = AnimationPlayer::CreateFromResource(
        kAnimation, QRect(placeholder->pos(), kAnimationSize), this, false);
    if (!animation_) {
        placeholder->setEnabled(false);
        return;
    }
    animation_->SetAlignment(10);
    animation_->SetScaleMode(1);
    animation_->SetQuality(1);
    animation_->SetContextMenu(false);
    animation_->SetPlaying(true);
    animation_->SetLooping(true);
    placeholder->hide();
}

} // namespace tarq
