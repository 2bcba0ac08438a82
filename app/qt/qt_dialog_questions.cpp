#include "app/qt/qt_dialog_questions.h"

#include "app/qt/category_dialog.h"
#include "app/qt/discount_dialog.h"
#include "app/qt/header_dialog.h"
#include "app/qt/introduction_dialog.h"
#include "app/qt/labour_dialog.h"
#include "app/qt/manual_quantity_dialog.h"
#include "app/qt/part_number_dialog.h"
#include "app/qt/selection_dialog.h"

namespace tarq {

QtDialogQuestions::QtDialogQuestions(QWidget* parent) : parent_(parent) {}

QtDialogQuestions::~QtDialogQuestions() {
    delete partNumber_;
}

OpenFileAnswer QtDialogQuestions::AskOpenFile(const OpenFileQuestion& question) {
    return fileAndWait_.AskOpenFile(question);
}

void QtDialogQuestions::SetWaiting(bool waiting) {
    fileAndWait_.SetWaiting(waiting);
}

CategoryButton QtDialogQuestions::AskCategory() {
    CategoryDialog dialog(parent_);
    return static_cast<CategoryButton>(dialog.ShowModal());
}

SelectionAnswer QtDialogQuestions::AskSelection(const SelectionQuestion& question) {
    SelectionDialog dialog(question, parent_);
    return dialog.Ask();
}

DiscountAnswer QtDialogQuestions::AskDiscount(const DiscountQuestion& question) {
    DiscountDialog dialog(question, parent_);
    return dialog.Ask();
}

LabourAnswer QtDialogQuestions::AskLabour(const LabourQuestion& question) {
    LabourDialog dialog(question, parent_);
    return dialog.Ask();
}

ManualQuantityAnswer QtDialogQuestions::AskManualQuantity(const ManualQuantityQuestion& question) {
    ManualQuantityDialog dialog(question, parent_);
    return dialog.Ask();
}

PartNumberAnswer QtDialogQuestions::AskPartNumber(const PartNumberQuestion& question) {
    if (partNumber_ && partNumber_->parentWidget() != parent_)
        delete partNumber_;
    if (!partNumber_)
        partNumber_ = new PartNumberDialog(parent_);
    return partNumber_->Ask(question);
}

HeaderAnswer QtDialogQuestions::AskCurrencyAndHeader(const HeaderForm& question) {
    HeaderDialog dialog(question, parent_);
    return dialog.Ask();
}

void QtDialogQuestions::ShowIntroductionPage(int page) {
    IntroductionDialog dialog(page, parent_);
    dialog.ShowModal();
}

} // namespace tarq
