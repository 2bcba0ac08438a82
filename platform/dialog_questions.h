#pragma once

// The dialogs the program logic asks through: the open-file dialog, the wait indication, the
// lookup wizard's category and selection dialogs, the quote editing dialogs and the pages of
// the new-user introduction. Each call shows one dialog filled with the content given and
// returns when the user ends it. A dialog that checks its input on OK is asked again by its
// caller, with the text the user left in it, after the caller has shown the refusal: to the
// user the dialog stays open. The desktop program answers with widgets, tests with a script.

#include <string>
#include <vector>

namespace tarq {

// The open-file dialog.
struct OpenFileQuestion {
    // Pairs of description and pattern separated by "|", ended by "||".
    std::string filter;
    bool fileMustExist = true;
    std::string initialName;
    friend bool operator==(const OpenFileQuestion&, const OpenFileQuestion&) = default;
};

struct OpenFileAnswer {
    bool ok = false;
    std::string path; // the full path chosen, with OK
};

// The buttons that end the category dialog, by their numbers.
enum class CategoryButton : int {
    kPassengerCars = 1051,
    kLightTrucks = 1007,
    kRecreationalVehicles = 1008,
    kNumericalListing = 1014,
    kNewUserHelp = 1017,
    kCancel = 2,
};

// How a selection dialog ended, by the number of its button.
enum class SelectionResult : int { kOk = 1, kCancel = 2, kGoBack = 1011, kExtraButton = 1014 };

enum class ExtraButtonState { kHidden, kDisabled, kEnabled };

// One of the selection-list dialogs of the lookup wizard: makes (resource 136), models (137),
// model years (138) or listings (139).
struct SelectionQuestion {
    int resource = 0;
    std::string title;
    // Shown literally: an "&" in it is no keyboard mnemonic.
    std::string description;
    std::vector<std::string> lines;
    int preselected = -1; // the line selected on opening; -1 for none
    ExtraButtonState extraButton = ExtraButtonState::kHidden;
    std::string extraButtonLabel;
    friend bool operator==(const SelectionQuestion&, const SelectionQuestion&) = default;
};

struct SelectionAnswer {
    SelectionResult result = SelectionResult::kCancel;
    int selected = -1; // the line selected when the dialog ended; -1 for none
};

// The discount dialog: the percentage as a text.
struct DiscountQuestion {
    std::string text;
    friend bool operator==(const DiscountQuestion&, const DiscountQuestion&) = default;
};

struct DiscountAnswer {
    bool ok = false;
    std::string text;
};

// The labour dialog: hours and rate as texts, the label beside the rate.
struct LabourQuestion {
    bool hoursEnabled = true;
    std::string hoursText;
    std::string rateText;
    std::string rateLabel;
    friend bool operator==(const LabourQuestion&, const LabourQuestion&) = default;
};

struct LabourAnswer {
    bool ok = false;
    std::string hoursText;
    std::string rateText;
};

// The manual part quote dialog: what it says about the part, and the quantity as a text.
struct ManualQuantityQuestion {
    std::string label;
    std::string quantityText;
    friend bool operator==(const ManualQuantityQuestion&, const ManualQuantityQuestion&) = default;
};

struct ManualQuantityAnswer {
    bool ok = false;
    std::string quantityText;
};

// The part-number dialog: the part number in its edit.
struct PartNumberQuestion {
    std::string text;
    friend bool operator==(const PartNumberQuestion&, const PartNumberQuestion&) = default;
};

// The part-number dialog also ends, for its caller to step, when an arrow is pressed.
enum class PartNumberAction { kOk, kCancel, kArrowUp, kArrowDown };

struct PartNumberAnswer {
    PartNumberAction action = PartNumberAction::kCancel;
    std::string text; // the edit's text when the dialog ended
};

// The currency and print header dialog's fields.
struct HeaderForm {
    bool canadian = false;
    std::string name;
    std::string address;
    std::string city;
    std::string state;
    std::string zip;
    std::string phone;
    friend bool operator==(const HeaderForm&, const HeaderForm&) = default;
};

struct HeaderAnswer {
    bool ok = false;
    HeaderForm form;
};

class DialogQuestions {
public:
    virtual ~DialogQuestions() = default;

    virtual OpenFileAnswer AskOpenFile(const OpenFileQuestion& question) = 0;
    // Shows or takes away the wait indication (the busy pointer) over a long task.
    virtual void SetWaiting(bool waiting) = 0;

    virtual CategoryButton AskCategory() = 0;
    virtual SelectionAnswer AskSelection(const SelectionQuestion& question) = 0;

    virtual DiscountAnswer AskDiscount(const DiscountQuestion& question) = 0;
    virtual LabourAnswer AskLabour(const LabourQuestion& question) = 0;
    virtual ManualQuantityAnswer AskManualQuantity(const ManualQuantityQuestion& question) = 0;
    virtual PartNumberAnswer AskPartNumber(const PartNumberQuestion& question) = 0;
    virtual HeaderAnswer AskCurrencyAndHeader(const HeaderForm& question) = 0;

    // Shows page 0 or 1 of the new-user introduction until the user goes on.
    virtual void ShowIntroductionPage(int page) = 0;
};

// Shows the wait indication for as long as it lives.
class WaitIndication {
public:
    explicit WaitIndication(DialogQuestions& dialogs) : dialogs_(dialogs) {
        dialogs_.SetWaiting(true);
    }
    ~WaitIndication() { dialogs_.SetWaiting(false); }
    WaitIndication(const WaitIndication&) = delete;
    WaitIndication& operator=(const WaitIndication&) = delete;

private:
    DialogQuestions& dialogs_;
};

} // namespace tarq
