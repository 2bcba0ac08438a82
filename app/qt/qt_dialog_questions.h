#pragma once

// The program logic's dialogs as widgets: each question opens its dialog, built from its
// template, modally over the main window and returns how the user ended it.

#include "platform/dialog_questions.h"
#include "platform/qt/widgets/qt_file_and_wait_dialogs.h"

#include <QPointer>

class QWidget;

namespace tarq {

class QtDialogQuestions : public DialogQuestions {
public:
    // `parent` (the main window, or null before it exists) owns the dialogs while they show.
    explicit QtDialogQuestions(QWidget* parent = nullptr);
    ~QtDialogQuestions() override;
    QtDialogQuestions(const QtDialogQuestions&) = delete;
    QtDialogQuestions& operator=(const QtDialogQuestions&) = delete;

    void SetParent(QWidget* parent) { parent_ = parent; }

    OpenFileAnswer AskOpenFile(const OpenFileQuestion& question) override;
    void SetWaiting(bool waiting) override;

    CategoryButton AskCategory() override;
    SelectionAnswer AskSelection(const SelectionQuestion& question) override;

    DiscountAnswer AskDiscount(const DiscountQuestion& question) override;
    LabourAnswer AskLabour(const LabourQuestion& question) override;
    ManualQuantityAnswer AskManualQuantity(const ManualQuantityQuestion& question) override;
    PartNumberAnswer AskPartNumber(const PartNumberQuestion& question) override;
    HeaderAnswer AskCurrencyAndHeader(const HeaderForm& question) override;

    void ShowIntroductionPage(int page) override;

private:
    QWidget* parent_;
    // Kept across the questions of one part-number entry, so its arrows step in one window;
    // Qt deletes it with its parent when that goes first.
    QPointer<class PartNumberDialog> partNumber_;
    QtFileAndWaitDialogs fileAndWait_;
};

} // namespace tarq
