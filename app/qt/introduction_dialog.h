#pragma once

// One page of the new-user introduction (0 or 1), ended with its NEXT button.

#include "app/qt/template_dialog.h"

namespace tarq {

class IntroductionDialog : public TemplateDialog {
    Q_OBJECT
public:
    IntroductionDialog(int page, QWidget* parent);
};

} // namespace tarq
