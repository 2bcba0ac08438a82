/*
 * Shows the question's text in the percentage edit and returns the edited text on OK, or a default
 * answer otherwise, converting between Windows-1252 and QString.
 */
#include "app/qt/discount_dialog.h"

#include "app/qt/help_viewer.h"
#include "platform/qt/qt_windows1252.h"

#include <QLineEdit>

namespace tarq {
namespace {

constexpr int kDiscountDialog = 140;
constexpr int kPercentage = 1002;

} // namespace

// The question is held by reference, so it must outlive OnInitDialog's reading of it.
DiscountDialog::DiscountDialog(const DiscountQuestion& question, QWidget* parent)
    : TemplateDialog(kDiscountDialog, parent), question_(question) {
    InstallHelpKey(*this, "quote");
}

DiscountAnswer DiscountDialog::Ask() {
    if (ShowModal() != kDialogOk)
        return {};
    return {true, QStringToWindows1252(ControlAs<QLineEdit>(kPercentage)->text())};
}

void DiscountDialog::OnInitDialog() {
    ControlAs<QLineEdit>(kPercentage)->setText(Windows1252ToQString(question_.text));
}

} // namespace tarq
