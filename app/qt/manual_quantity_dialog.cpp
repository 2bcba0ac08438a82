/*
 * Shows a part's label and manual quantity, with arrows beside the edit, and returns the text as
 * the user left it.
 */
#include "app/qt/manual_quantity_dialog.h"

#include "app/qt/dialog_control_text.h"
#include "app/qt/help_viewer.h"
#include "app/qt/up_down_control.h"
#include "platform/qt/qt_windows1252.h"

#include <QLabel>
#include <QLineEdit>

namespace tarq {
namespace {

constexpr int kManualQuantityDialog = 141;
constexpr int kLabel = 1013;
constexpr int kQuantity = 1002;
constexpr int kArrows = 1003;
constexpr int kSmallestQuantity = -8;
constexpr int kLargestQuantity = 9;

} // namespace

// Only a reference to the question is stored, so the caller must keep it alive while the dialog is
// used.
ManualQuantityDialog::ManualQuantityDialog(const ManualQuantityQuestion& question, QWidget* parent)
    : TemplateDialog(kManualQuantityDialog, parent), question_(question) {
    InstallHelpKey(*this, "quote");
}

ManualQuantityAnswer ManualQuantityDialog::Ask() {
    if (ShowModal() != kDialogOk)
        return {};
    // The text is returned as typed; the arrows' range is not checked against it here.
    return {true, QStringToWindows1252(ControlAs<QLineEdit>(kQuantity)->text())};
}

void ManualQuantityDialog::OnInitDialog() {
    SetLabelText(*ControlAs<QLabel>(kLabel), Windows1252ToQString(question_.label));
    const QString quantity = Windows1252ToQString(question_.quantityText);
    ControlAs<QLineEdit>(kQuantity)->setText(quantity);
    auto* arrows = ControlAs<UpDownControl>(kArrows);
    arrows->SetRange(kSmallestQuantity, kLargestQuantity);
    // "3" starts the arrows at 3, while text that is not a whole number makes toInt return 0,
    // which lies within the range.
    arrows->SetPosition(quantity.toInt());
}

} // namespace tarq
