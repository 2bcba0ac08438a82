/*
 * Fills a template dialog from a question and turns the way it ended into a SelectionAnswer.
 * ShowModal runs OnInitDialog before the dialog shows. OK, a double-click on a line, Go Back and
 * the extra button all end through EndWithSelection, which stores the chosen row for Ask to
 * return.
 */
#include "app/qt/selection_dialog.h"

#include "app/qt/dialog_control_text.h"
#include "app/qt/help_viewer.h"
#include "platform/qt/qt_windows1252.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace tarq {
namespace {

constexpr int kDescription = 1013;
constexpr int kList = 1012;

} // namespace

// The question is kept by reference and read again when the dialog is filled, so it must outlive
// the dialog.
SelectionDialog::SelectionDialog(const SelectionQuestion& question, QWidget* parent)
    : TemplateDialog(question.resource, parent), question_(question) {
    InstallHelpKey(*this, "lookup");
}

SelectionAnswer SelectionDialog::Ask() {
    const int result = ShowModal();
    // Escape, closing the window and a missing template arrive here as Cancel too, without a row.
    if (result == kDialogCancel)
        return {SelectionResult::kCancel, -1};
    return {static_cast<SelectionResult>(result), selected_};
}

void SelectionDialog::OnInitDialog() {
    setWindowTitle(Windows1252ToQString(question_.title));
    // A plain-text label with no buddy shows every "&" as it is.
    if (auto* description = ControlAs<QLabel>(kDescription))
        SetLabelText(*description, Windows1252ToQString(question_.description));
    if (auto* list = ControlAs<QListWidget>(kList)) {
        for (const std::string& line : question_.lines)
            list->addItem(Windows1252ToQString(line));
        if (question_.preselected >= 0)
            list->setCurrentRow(question_.preselected);
        connect(list, &QListWidget::itemDoubleClicked, this, [this] { OnOk(); });
    }
    if (auto* extra = ControlAs<QPushButton>(static_cast<int>(SelectionResult::kExtraButton))) {
        extra->setVisible(question_.extraButton != ExtraButtonState::kHidden);
        extra->setEnabled(question_.extraButton == ExtraButtonState::kEnabled);
        if (!question_.extraButtonLabel.empty())
            SetButtonText(*extra, Windows1252ToQString(question_.extraButtonLabel));
    }
}

void SelectionDialog::OnCommand(int number) {
    // The base class ignores these two numbers; here they end the dialog and still report the row
    // selected at that moment.
    if (number == static_cast<int>(SelectionResult::kGoBack) ||
        number == static_cast<int>(SelectionResult::kExtraButton)) {
        EndWithSelection(number);
        return;
    }
    TemplateDialog::OnCommand(number);
}

void SelectionDialog::EndWithSelection(int result) {
    selected_ = -1;
    if (auto* list = ControlAs<QListWidget>(kList)) {
        // The selected rows are asked for, not the current row, because a list can have a current
        // row while nothing is selected; that case gives -1.
        const QModelIndexList rows = list->selectionModel()->selectedRows();
        if (!rows.isEmpty())
            selected_ = rows.front().row();
    }
    done(result);
}

} // namespace tarq
