#pragma once

// The lookup wizard's selection-list dialog (makes, models, model years or listings): a list
// to choose from, OK, Cancel, Go Back and an extra button, all filled from the question.

#include "app/qt/template_dialog.h"
#include "platform/dialog_questions.h"

namespace tarq {

class SelectionDialog : public TemplateDialog {
    Q_OBJECT
public:
    SelectionDialog(const SelectionQuestion& question, QWidget* parent);

    // Shows the dialog; OK hands back the selection even when there is none, for the caller
    // to refuse.
    SelectionAnswer Ask();

protected:
    void OnInitDialog() override;
    void OnCommand(int number) override;
    void OnOk() override { EndWithSelection(kDialogOk); }

private:
    void EndWithSelection(int result);

    const SelectionQuestion& question_;
    int selected_ = -1;
};

} // namespace tarq
