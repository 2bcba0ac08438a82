#pragma once

// The dialog that begins every lookup: a button per vehicle category, the numerical listing
// and the new-user help, beside an animation.

#include "app/qt/animation_player.h"
#include "app/qt/scaled_dialog.h"

#include <memory>

namespace tarq {

inline constexpr int kCategoryDialog = 135;

class CategoryDialog : public ScaledDialog {
    Q_OBJECT
public:
    explicit CategoryDialog(QWidget* parent);

protected:
    void OnInitDialog() override;
    // Each of the dialog's buttons ends it with its own number.
    void OnCommand(int number) override { done(number); }

private:
    void ShowAnimation();

    std::unique_ptr<AnimationPlayer> animation_;
};

} // namespace tarq
