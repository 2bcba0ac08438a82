/*
 * Lets one window serve a series of questions. Ask fills the edit and waits in a local event loop;
 * OK, Cancel or an arrow goes to End, which records the answer and stops that loop.
 */
#include "app/qt/part_number_dialog.h"

#include "app/qt/help_viewer.h"
#include "app/qt/up_down_control.h"
#include "platform/qt/qt_windows1252.h"

#include <QEventLoop>
#include <QLineEdit>

namespace tarq {
namespace {

constexpr int kPartNumberDialog = 162;
constexpr int kPartNumber = 1002;
constexpr int kArrows = 1003;

} // namespace

PartNumberDialog::PartNumberDialog(QWidget* parent) : TemplateDialog(kPartNumberDialog, parent) {
    InstallHelpKey(*this, "quote");
    setModal(true);
}

PartNumberAnswer PartNumberDialog::Ask(const PartNumberQuestion& question) {
    // Built on the first question only, so the arrows are connected once. A failed build returns a
    // default answer and is tried again next time.
    if (!built_) {
        if (!Build())
            return {};
        built_ = true;
        OnInitDialog();
    }
    auto* edit = ControlAs<QLineEdit>(kPartNumber);
    edit->setText(Windows1252ToQString(question.text));
    // Clears the previous answer in case the loop ends without End.
    answer_ = {};
    // After an arrow the window is still open, and its focus is left alone.
    if (!isVisible()) {
        show();
        edit->setFocus();
    }
    QEventLoop loop;
    waiting_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    waiting_ = nullptr;
    return answer_;
}

void PartNumberDialog::done(int result) {
    setResult(result);
    hide();
    End(result == kDialogOk ? PartNumberAction::kOk : PartNumberAction::kCancel);
}

void PartNumberDialog::OnInitDialog() {
    // The control's own position never moves: each press is only a step for the caller.
    auto* arrows = ControlAs<UpDownControl>(kArrows);
    arrows->SetRange(-1, 1);
    connect(arrows, &UpDownControl::stepped, this, [this](int delta) {
        // A step of zero counts as up.
        End(delta >= 0 ? PartNumberAction::kArrowUp : PartNumberAction::kArrowDown);
    });
}

void PartNumberDialog::End(PartNumberAction action) {
    answer_ = {action, QStringToWindows1252(ControlAs<QLineEdit>(kPartNumber)->text())};
    // Without a waiting Ask there is no loop to stop.
    if (waiting_)
        waiting_->exit();
}

} // namespace tarq
