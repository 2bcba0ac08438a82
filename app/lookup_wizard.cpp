/*
 * Leads the user from a category through make, model and model years to one listing, as a loop
 * over states. A dialog state asks and remembers the picked index; the chosen state after it
 * applies that index to the session and moves on, passing over a next dialog that would offer no
 * choice. When a chosen state fails, control returns to the dialog of its own level. The choices
 * live in the session, so a later run can resume or step on from them, and the mode is held by
 * reference so that the caller sees its changes.
 */
#include "app/lookup_wizard.h"

#include "app/error_log.h"
#include "app/selection_list.h"

#include <string>

namespace tarq {
namespace {

constexpr const char* kDataProblemMessage = "Unexpected problem with data file:\n";

// The dialog states ask and the chosen states act on the answer. Run stops at kChosen, kNumerical
// or kCancelled; kNextListing needs no answer and works from the session alone.
enum class State {
    kCategoryDialog,
    kCategoryChosen,
    kMakesDialog,
    kMakeChosen,
    kModelsDialog,
    kModelChosen,
    kYearsDialog,
    kYearsChosen,
    kListingsDialog,
    kNextListing,
    kChosen,
    kNumerical,
    kCancelled,
};

// Where a resume starts its checks: the deepest level first, or after Go Back from the years
// or the listings dialog one or two levels up.
enum class ResumeFrom { kListings, kYears, kModels };

int Count(const LookupList& list) {
    return static_cast<int>(list.names.size());
}

class Wizard {
public:
    Wizard(HTARQlookup& session, int& mode, const WizardServices& services)
        : session_(session), mode_(mode), services_(services) {}

    // A numerical listing also returns true, so the caller has to look at the mode to tell it from
    // a chosen listing.
    bool Run() {
        State state = Entry();
        while (state != State::kChosen && state != State::kNumerical && state != State::kCancelled)
            state = Step(state);
        return state != State::kCancelled;
    }

private:
    State Entry() {
        if (mode_ == kWizardResume)
            return Resume(ResumeFrom::kListings);
        if (mode_ == kWizardNew)
            return State::kCategoryDialog;
        // Every mode other than resume and new arrives here. Stepping needs a category to walk
        // through, so a session without one (group below 0) starts at category 0.
        if (session_.group() < 0 && !Succeeded(session_.SetCategory(0, false)))
            return State::kCancelled;
        return State::kNextListing;
    }

    // The deepest dialog that still offers a choice, from `from` upwards.
    State Resume(ResumeFrom from) const {
        // A nonzero debug level offers the listings, years and models dialogs even when they hold
        // a single entry, provided the level above has been chosen.
        const bool debug = session_.debugLevel != 0;
        if (from == ResumeFrom::kListings && session_.years().chosen >= 0 &&
            (session_.chosenListings().size() > 1 || debug))
            return State::kListingsDialog;
        if (from != ResumeFrom::kModels && session_.models().chosen >= 0 &&
            (Count(session_.years()) > 1 || debug))
            return State::kYearsDialog;
        // With steering on, the models dialog is offered even for a single model, as its Go Back
        // is the way out of the steering list.
        if (session_.makes().chosen >= 0 &&
            (session_.steering() || Count(session_.models()) > 1 || debug))
            return State::kModelsDialog;
        if (session_.group() < 0)
            return State::kCategoryDialog;
        return State::kMakesDialog;
    }

    // Reports what a failed step wrote to the diagnostic stream, so it does not surface later
    // in an unrelated report; returns `succeeded`.
    bool Succeeded(bool succeeded) {
        // A failure that wrote nothing shows no box. NextListing depends on this: running past the
        // last years, model or make is an ordinary outcome there.
        if (!succeeded && !services_.diagnostics.str().empty())
            ShowErrorLog(services_.ui, services_.diagnostics, kDataProblemMessage);
        return succeeded;
    }

    SelectionAnswer Ask(int resource) {
        return AskSelectionList(services_.dialogs, services_.ui,
                                SelectionListContent(session_, resource));
    }

    // The chosen states read chosen_, so they must be entered through With, which sets it first. A
    // final state has no step and would end as cancelled.
    State Step(State state) {
        switch (state) {
        case State::kCategoryDialog:
            return CategoryDialog();
        case State::kCategoryChosen:
            return CategoryChosen(chosen_);
        case State::kMakesDialog:
            return MakesDialog();
        case State::kMakeChosen:
            return MakeChosen(chosen_);
        case State::kModelsDialog:
            return ModelsDialog();
        case State::kModelChosen:
            return ModelChosen(chosen_);
        case State::kYearsDialog:
            return YearsDialog();
        case State::kYearsChosen:
            return YearsChosen(chosen_);
        case State::kListingsDialog:
            return ListingsDialog();
        case State::kNextListing:
            return NextListing();
        default:
            return State::kCancelled;
        }
    }

    // The state that acts on `index`.
    State With(State state, int index) {
        chosen_ = index;
        return state;
    }

    State CategoryDialog() {
        switch (services_.dialogs.AskCategory()) {
        case CategoryButton::kPassengerCars:
            return With(State::kCategoryChosen, 0);
        case CategoryButton::kLightTrucks:
            return With(State::kCategoryChosen, 1);
        case CategoryButton::kRecreationalVehicles:
            return With(State::kCategoryChosen, 2);
        case CategoryButton::kNumericalListing:
            // The mode is set here because Run returns the same true for this outcome as for a
            // chosen listing.
            mode_ = kWizardNumerical;
            return State::kNumerical;
        case CategoryButton::kNewUserHelp:
            if (services_.runIntroduction)
                services_.runIntroduction();
            // The introduction is optional, and with or without it the category question is asked
            // again.
            return State::kCategoryDialog;
        default:
            return State::kCancelled;
        }
    }

    State CategoryChosen(int category) {
        if (!Succeeded(session_.SetCategory(category, false)))
            return State::kCategoryDialog;
        // A single make is taken without asking, unless the category has lift supports: the makes
        // dialog must then appear, because its extra button is what switches to them.
        if (Count(session_.makes()) == 1 && !session_.HasProductGroup(kLiftSupportGroup))
            return With(State::kMakeChosen, 0);
        return State::kMakesDialog;
    }

    State MakesDialog() {
        const SelectionAnswer answer = Ask(kMakesDialog);
        switch (answer.result) {
        case SelectionResult::kOk:
            return With(State::kMakeChosen, answer.selected);
        case SelectionResult::kExtraButton:
            // The extra button reloads the same category with the lift flag set. If that fails,
            // choosing the category afresh without the flag brings back the ordinary makes.
            if (session_.SetCategory(session_.group(), true))
                return State::kMakesDialog;
            return With(State::kCategoryChosen, session_.group());
        case SelectionResult::kGoBack:
            // From the lift supports, Go Back leads to the ordinary makes of the same category
            // first; only from those does it reach the category dialog.
            if (session_.lift())
                return With(State::kCategoryChosen, session_.group());
            // The highlighted make is stored although the user is leaving, so the session keeps
            // it. A negative index means no row was selected, and the result does not change where
            // control goes.
            if (answer.selected >= 0)
                Succeeded(session_.SetMake(answer.selected, false));
            return State::kCategoryDialog;
        default:
            return State::kCancelled;
        }
    }

    State MakeChosen(int make) {
        if (!Succeeded(session_.SetMake(make, false)))
            return State::kMakesDialog;
        // The same shortcut as for makes, held back here by the steering group, whose switch is in
        // the models dialog.
        if (Count(session_.models()) == 1 && !session_.HasProductGroup(kSteeringGroup))
            return With(State::kModelChosen, 0);
        return State::kModelsDialog;
    }

    State ModelsDialog() {
        const SelectionAnswer answer = Ask(kModelsDialog);
        // Taken before the extra button calls SetMake, so the fallback chooses this same make
        // whatever the failed call did to the session.
        const int make = session_.makes().chosen;
        switch (answer.result) {
        case SelectionResult::kOk:
            return With(State::kModelChosen, answer.selected);
        case SelectionResult::kExtraButton:
            if (session_.SetMake(make, true))
                return State::kModelsDialog;
            return With(State::kMakeChosen, make);
        case SelectionResult::kGoBack:
            if (session_.steering())
                return With(State::kMakeChosen, make);
            if (answer.selected >= 0)
                Succeeded(session_.SetModel(answer.selected));
            return State::kMakesDialog;
        default:
            return State::kCancelled;
        }
    }

    State ModelChosen(int model) {
        // The years are loaded only once the model is set, and both calls pass through one
        // Succeeded, so a failure of either gives at most one report.
        if (!Succeeded(session_.SetModel(model) && session_.LoadYears()))
            return State::kModelsDialog;
        if (Count(session_.years()) == 1)
            return With(State::kYearsChosen, 0);
        return State::kYearsDialog;
    }

    State YearsDialog() {
        const SelectionAnswer answer = Ask(kYearsDialog);
        switch (answer.result) {
        case SelectionResult::kOk:
            return With(State::kYearsChosen, answer.selected);
        case SelectionResult::kExtraButton:
            // 1 ^ 3 is 2 and 2 ^ 3 is 1; a level of 0 would become 3, which Resume counts as
            // debugging. The years are set after the change, so SetYears runs under the new level.
            session_.debugLevel ^= 3; // levels 1 and 2 swap
            if (answer.selected >= 0)
                Succeeded(session_.SetYears(answer.selected));
            return State::kYearsDialog;
        case SelectionResult::kGoBack:
            if (answer.selected >= 0)
                Succeeded(session_.SetYears(answer.selected));
            // Going back can pass over more than one dialog: with a single model, no steering and
            // debug level 0, it lands on the makes.
            return Resume(ResumeFrom::kModels);
        default:
            return State::kCancelled;
        }
    }

    State YearsChosen(int years) {
        if (!Succeeded(session_.SetYears(years)))
            return State::kYearsDialog;
        // A lone listing is taken at once, and the wizard ends without showing the listings
        // dialog.
        if (session_.chosenListings().size() == 1) {
            session_.SetListing(0);
            return State::kChosen;
        }
        return State::kListingsDialog;
    }

    State ListingsDialog() {
        const SelectionAnswer answer = Ask(kListingsDialog);
        switch (answer.result) {
        case SelectionResult::kOk:
            session_.SetListing(answer.selected);
            return State::kChosen;
        case SelectionResult::kGoBack:
            if (answer.selected >= 0)
                session_.SetListing(answer.selected);
            // Checks start at the years, since starting at the listings could reopen the dialog
            // being left.
            return Resume(ResumeFrom::kYears);
        case SelectionResult::kExtraButton:
            return State::kNextListing;
        default:
            return State::kCancelled;
        }
    }

    // Advances like an odometer: the next listing, else the first of the next years, of the
    // next model, of the next make; past the last make the category has been walked to its end.
    State NextListing() {
        // Set before the walk so that a run ending on a listing returns this mode, and the
        // caller's next run steps on again.
        mode_ = kWizardNextListing;
        for (;;) {
            // Each pass tries the innermost level first. After a change further up, the lower
            // chosen index has to be -1 for the + 1 to land on entry 0.
            if (session_.SetListing(session_.chosenListing() + 1))
                return State::kChosen;
            if (Succeeded(session_.SetYears(session_.years().chosen + 1)))
                continue;
            if (Succeeded(session_.SetModel(session_.models().chosen + 1))) {
                // A failure to load is reported but does not stop the walk; the next pass goes on
                // with the years the session then holds.
                Succeeded(session_.LoadYears());
                continue;
            }
            // Passing the current steering flag keeps the walk within the same kind of listings
            // from one make to the next.
            if (Succeeded(session_.SetMake(session_.makes().chosen + 1, session_.steering())))
                continue;
            break;
        }
        services_.ui.ShowMessage(std::string("Reached end of ") + CategoryName(session_.group()),
                                 MessageButtons::kOk, MessageIcon::kWarning);
        // The walk is over, so the mode must not ask for another step. The run itself continues at
        // the category dialog, where the user can start anew or cancel.
        mode_ = kWizardNew;
        return State::kCategoryDialog;
    }

    static constexpr int kSteeringGroup = 1;
    static constexpr int kLiftSupportGroup = 2;

    HTARQlookup& session_;
    int& mode_;
    // Held by reference, so the caller's services must outlive the run; RunWizard's temporary
    // Wizard does not outlast its call.
    const WizardServices& services_;
    int chosen_ = -1; // the index the next "chosen" state acts on
};

} // namespace

const char* CategoryName(int category) {
    switch (category) {
    case 0:
        return "Passenger Cars";
    case 1:
        return "Light Trucks";
    case 2:
        return "Recreational Vehicles";
    default:
        return "?????";
    }
}

bool RunWizard(HTARQlookup& session, int& mode, const WizardServices& services) {
    return Wizard(session, mode, services).Run();
}

} // namespace tarq
