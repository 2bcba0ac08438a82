#pragma once

// The manual part quote dialog: what was picked of the part, and the manual quantity in an
// edit with up-down arrows from -8 to 9.

#include "app/qt/template_dialog.h"
#include "platform/dialog_questions.h"

namespace tarq {

class ManualQuantityDialog : public TemplateDialog {
    Q_OBJECT
public:
    ManualQuantityDialog(const ManualQuantityQuestion& question, QWidget* parent);

    ManualQuantityAnswer Ask();

protected:
    void OnInitDialog() override;

private:
    const ManualQuantityQuestion& question_;
};

} // namespace tarq
