#include "app/qt/qt_dialog_questions.h"

namespace tarq {

QtDialogQuestions::QtDialogQuestions(QWidget* parent) : parent_(parent) {}

OpenFileAnswer QtDialogQuestions::AskOpenFile(const OpenFileQuestion& question) {
    return fileAndWait_.AskOpenFile(question);
}

void QtDialogQuestions::SetWaiting(bool waiting) {
    fileAndWait_.SetWaiting(waiting);
}

CategoryButton QtDialogQuestions::AskCategory() {
    return CategoryButton::kCancel;
}

SelectionAnswer QtDialogQuestions::AskSelection(const SelectionQuestion&) {
    return {};
}

DiscountAnswer QtDialogQuestions::AskDiscount(const DiscountQuestion&) {
    return {};
}

LabourAnswer QtDialogQuestions::AskLabour(const LabourQuestion&) {
    return {};
}

ManualQuantityAnswer QtDialogQuestions::AskManualQuantity(const ManualQuantityQuestion&) {
    return {};
}

PartNumberAnswer QtDialogQuestions::AskPartNumber(const PartNumberQuestion&) {
    return {};
}

HeaderAnswer QtDialogQuestions::AskCurrencyAndHeader(const HeaderForm&) {
    return {};
}

void QtDialogQuestions::ShowIntroductionPage(int) {}

} // namespace tarq
