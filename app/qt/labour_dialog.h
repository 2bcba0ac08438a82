#pragma once

// The labour dialog: hours (disabled when the quote has none) and the hourly rate.

#include "app/qt/template_dialog.h"
#include "platform/dialog_questions.h"

namespace tarq {

class LabourDialog : public TemplateDialog {
    Q_OBJECT
public:
    LabourDialog(const LabourQuestion& question, QWidget* parent);

    LabourAnswer Ask();

protected:
    void OnInitDialog() override;

private:
    const LabourQuestion& question_;
};

} // namespace tarq
