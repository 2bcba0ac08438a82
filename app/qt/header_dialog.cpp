/*
 * Shows a HeaderForm in the controls of a template dialog and, on OK, builds a new form from them.
 * The kTexts table drives both directions, so an edit added there is filled and read back alike.
 * The currency box feeds canadian_, which in turn decides the labels, the zip edit's typing rule
 * and the flag in the answer.
 */
#include "app/qt/header_dialog.h"

#include "app/header_form.h"
#include "app/qt/dialog_control_text.h"
#include "app/qt/edit_characters.h"
#include "app/qt/help_viewer.h"
#include "platform/qt/qt_windows1252.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <array>
#include <utility>

namespace tarq {
namespace {

constexpr int kHeaderDialog = 146;
constexpr int kCurrency = 1002;
constexpr int kCanadianDollars = 1;
constexpr int kName = 1009;
constexpr int kAddress = 1010;
constexpr int kCity = 1006;
constexpr int kState = 1007;
constexpr int kZip = 1008;
constexpr int kPhone = 1011;
constexpr int kZipLabel = 1021;
constexpr int kStateLabel = 1022;

// The form's texts by the edits that show them.
constexpr std::array<std::pair<int, std::string HeaderForm::*>, 6> kTexts{{
    {kName, &HeaderForm::name},
    {kAddress, &HeaderForm::address},
    {kCity, &HeaderForm::city},
    {kState, &HeaderForm::state},
    {kZip, &HeaderForm::zip},
    {kPhone, &HeaderForm::phone},
}};

} // namespace

// The question is held by reference, so the caller's form must live until OnInitDialog has copied
// it into the controls.
HeaderDialog::HeaderDialog(const HeaderForm& question, QWidget* parent)
    : TemplateDialog(kHeaderDialog, parent), question_(question) {
    InstallHelpKey(*this, "printing");
}

HeaderAnswer HeaderDialog::Ask() {
    // Any other way out drops what was typed and gives a default answer.
    if (ShowModal() != kDialogOk)
        return {};
    return {true, Read()};
}

void HeaderDialog::OnInitDialog() {
    for (const auto& [number, text] : kTexts)
        ControlAs<QLineEdit>(number)->setText(Windows1252ToQString(question_.*text));
    canadian_ = question_.canadian;
    auto* currency = ControlAs<QComboBox>(kCurrency);
    currency->setCurrentIndex(canadian_ ? kCanadianDollars : 0);
    ShowLabelsFor(canadian_);
    // Connected after the first setCurrentIndex, so filling the dialog does not run the handler;
    // the labels are set by the direct call above.
    connect(currency, &QComboBox::currentIndexChanged, this, [this](int index) {
        const bool canadian = index == kCanadianDollars;
        if (canadian == canadian_)
            return;
        canadian_ = canadian;
        ShowLabelsFor(canadian_);
    });
}

void HeaderDialog::ShowLabelsFor(bool canadian) {
    const HeaderFormLabels labels = LabelsFor(canadian);
    SetLabelText(*ControlAs<QLabel>(kZipLabel), QString::fromStdString(labels.zipLabel));
    SetLabelText(*ControlAs<QLabel>(kStateLabel), QString::fromStdString(labels.stateLabel));
    // This limits typing, so a zip text with letters stays in the edit when the currency changes.
    SetDigitsOnly(*ControlAs<QLineEdit>(kZip), labels.zipDigitsOnly);
}

HeaderForm HeaderDialog::Read() const {
    HeaderForm form;
    form.canadian = canadian_;
    for (const auto& [number, text] : kTexts)
        form.*text = QStringToWindows1252(ControlAs<QLineEdit>(number)->text());
    return form;
}

} // namespace tarq
