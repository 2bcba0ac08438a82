#pragma once

// The discount dialog: the percentage in a digits-only edit.

#include "app/qt/template_dialog.h"
#include "platform/dialog_questions.h"

namespace tarq {

class DiscountDialog : public TemplateDialog {
    Q_OBJECT
public:
    DiscountDialog(const DiscountQuestion& question, QWidget* parent);

    DiscountAnswer Ask();

protected:
    void OnInitDialog() override;

private:
    const DiscountQuestion& question_;
};

} // namespace tarq
