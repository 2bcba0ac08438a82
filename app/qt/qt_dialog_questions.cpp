/*
 * Each question gets its own dialog, built on the stack over the current parent_ and gone once the
 * answer is returned. The part-number dialog is the exception: it is created on first use and kept
 * in a QPointer for later questions. File and waiting requests pass straight to fileAndWait_.
 */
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
namespace {

// Shows `question` in a `Dialog` over `parent` and returns how the user ended it.
template <typename Dialog, typename Question>
auto AskWith(const Question& question, QWidget* parent) {
    // The dialog lives no longer than this call, so a dialog class may hold `question` by
    // reference, as SelectionDialog does.
    Dialog dialog(question, parent);
    return dialog.Ask();
}

} // namespace

QtDialogQuestions::QtDialogQuestions(QWidget* parent) : parent_(parent) {}

QtDialogQuestions::~QtDialogQuestions() {
    // If the parent window has already deleted the dialog, the QPointer reads null and this does
    // nothing.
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
    // The cast relies on the CategoryButton values being the numbers ShowModal returns.
    return static_cast<CategoryButton>(dialog.ShowModal());
}

SelectionAnswer QtDialogQuestions::AskSelection(const SelectionQuestion& question) {
    return AskWith<SelectionDialog>(question, parent_);
}

DiscountAnswer QtDialogQuestions::AskDiscount(const DiscountQuestion& question) {
    return AskWith<DiscountDialog>(question, parent_);
}

LabourAnswer QtDialogQuestions::AskLabour(const LabourQuestion& question) {
    return AskWith<LabourDialog>(question, parent_);
}

ManualQuantityAnswer QtDialogQuestions::AskManualQuantity(const ManualQuantityQuestion& question) {
    return AskWith<ManualQuantityDialog>(question, parent_);
}

PartNumberAnswer QtDialogQuestions::AskPartNumber(const PartNumberQuestion& question) {
    // After SetParent, a dialog built over the earlier window is dropped. Deleting it also nulls
    // the QPointer, so the next test builds a new one.
    if (partNumber_ && partNumber_->parentWidget() != parent_)
        delete partNumber_;
    if (!partNumber_)
        partNumber_ = new PartNumberDialog(parent_);
    return partNumber_->Ask(question);
}

HeaderAnswer QtDialogQuestions::AskCurrencyAndHeader(const HeaderForm& question) {
    return AskWith<HeaderDialog>(question, parent_);
}

void QtDialogQuestions::ShowIntroductionPage(int page) {
    IntroductionDialog dialog(page, parent_);
    dialog.ShowModal();
}

} // namespace tarq
