#pragma once

// The part-number dialog: a part number in an upper-case edit, and arrows that step to the
// next or previous part. An arrow hands the dialog back to its caller, which steps through the
// parts list and asks again with the new number; the window stays open meanwhile, so to the
// user the number simply changes in place.

#include "app/qt/template_dialog.h"
#include "platform/dialog_questions.h"

class QEventLoop;

namespace tarq {

class PartNumberDialog : public TemplateDialog {
    Q_OBJECT
public:
    explicit PartNumberDialog(QWidget* parent);

    // Shows `question`'s number (in the open window after an arrow) and waits for the user.
    PartNumberAnswer Ask(const PartNumberQuestion& question);

    // OK and Cancel close the window; an arrow leaves it open.
    void done(int result) override;

protected:
    void OnInitDialog() override;

private:
    void End(PartNumberAction action);

    bool built_ = false;
    QEventLoop* waiting_ = nullptr;
    PartNumberAnswer answer_;
};

} // namespace tarq
