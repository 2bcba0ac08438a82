/*
 * Runs a dialog from its numbered template: ShowModal builds the controls, lets the subclass fill
 * them, then blocks in exec until a handler calls done. Clicks on push buttons reach OnCommand
 * with the button's number.
 */
#include "app/qt/template_dialog.h"

#include "app/qt/dialog_template_builder.h"
#include "platform/qt/widgets/qt_ui_services.h"

#include <QPushButton>

namespace tarq {

TemplateDialog::TemplateDialog(int resource, QWidget* parent)
    : QDialog(parent), resource_(resource) {}

int TemplateDialog::ShowModal() {
    if (!Build())
        return kDialogCancel;
    OnInitDialog();
    return exec();
}

QWidget* TemplateDialog::Control(int number) const {
    const auto found = controls_.find(number);
    return found == controls_.end() ? nullptr : found->second;
}

void TemplateDialog::OnCommand(int number) {
    if (number == kDialogOk)
        OnOk();
    else if (number == kDialogCancel)
        reject();
}

bool TemplateDialog::Build() {
    const std::optional<DialogTemplate> layout = LoadDialogTemplate(resource_);
    if (!layout) {
        QtUiServices().ShowMessage("Cound not find dialog resource in resource chain",
                                   MessageButtons::kOk, MessageIcon::kNone);
        return false;
    }
    // The point size is chosen before the controls are built, which lets ScaledDialog fit the
    // whole layout to the screen.
    controls_ = BuildDialogControls(*this, *layout, ChoosePointSize(*layout));
    for (const auto& [number, widget] : controls_) {
        // `number` is captured by value, since the loop variable is gone by the time a button is
        // clicked.
        if (auto* button = qobject_cast<QPushButton*>(widget))
            connect(button, &QPushButton::clicked, this, [this, number] { OnCommand(number); });
    }
    return true;
}

} // namespace tarq
