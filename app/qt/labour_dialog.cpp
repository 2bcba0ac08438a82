/*
 * Carries a labour question into the dialog's two edits and their texts back out as the answer,
 * converting between Windows-1252 and Qt strings on the way.
 */
#include "app/qt/labour_dialog.h"

#include "app/qt/dialog_control_text.h"
#include "app/qt/help_viewer.h"
#include "platform/qt/qt_windows1252.h"

#include <QLabel>
#include <QLineEdit>

namespace tarq {
namespace {

constexpr int kLabourDialog = 161;
constexpr int kHours = 1024;
constexpr int kRateLabel = 1013;
constexpr int kRate = 1003;

} // namespace

// The question is kept by reference, so it must live as long as the dialog does.
LabourDialog::LabourDialog(const LabourQuestion& question, QWidget* parent)
    : TemplateDialog(kLabourDialog, parent), question_(question) {
    InstallHelpKey(*this, "quote");
}

LabourAnswer LabourDialog::Ask() {
    // Any result but OK gives a default answer, and the edits are left unread.
    if (ShowModal() != kDialogOk)
        return {};
    return {true, QStringToWindows1252(ControlAs<QLineEdit>(kHours)->text()),
            QStringToWindows1252(ControlAs<QLineEdit>(kRate)->text())};
}

void LabourDialog::OnInitDialog() {
    auto* hours = ControlAs<QLineEdit>(kHours);
    hours->setText(Windows1252ToQString(question_.hoursText));
    hours->setEnabled(question_.hoursEnabled);
    SetLabelText(*ControlAs<QLabel>(kRateLabel), Windows1252ToQString(question_.rateLabel));
    ControlAs<QLineEdit>(kRate)->setText(Windows1252ToQString(question_.rateText));
}

} // namespace tarq
