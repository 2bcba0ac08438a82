#pragma once

// A template dialog that fits the screen by its font size: made smaller, point by point, until
// it is no taller than its height limit, and larger until it is at least its minimum width.

#include "app/qt/template_dialog.h"

namespace tarq {

class ScaledDialog : public TemplateDialog {
    Q_OBJECT
public:
    ScaledDialog(int resource, QWidget* parent) : TemplateDialog(resource, parent) {}

    void SetMinimumWidth(int pixels) { minimumWidth_ = pixels; }
    // An absolute height limit in pixels; 0 for none.
    void SetMaximumHeight(int pixels) { maximumHeight_ = pixels; }
    // The height limit as a share of the desktop's height.
    void SetHeightPercent(int percent) { heightPercent_ = percent; }

protected:
    int ChoosePointSize(const DialogTemplate& layout) const override;

private:
    int minimumWidth_ = 0;
    int maximumHeight_ = 0;
    int heightPercent_ = 80;
};

} // namespace tarq
