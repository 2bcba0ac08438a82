/*
 * Turns the state of the lookup session into the question for one selection dialog, then asks it
 * until the answer can be used. The session's lists give the lines and the preselected index, and
 * their chosen entries give the make and model names for the title and description. The debug
 * level decides whether lines show stored or display text and which extra button the years and
 * listings dialogs have. Lines keep the order of the session's lists, so a line's index is also
 * the index in its list.
 */
#include "app/selection_list.h"

#include "lookup/listing_line.h"

#include <cstddef>

namespace tarq {
namespace {

constexpr std::string_view kEmptyNameLine = "--";

// A group other than 0 and 1 counts as recreational vehicles.
std::string CategoryInCapitals(int group) {
    if (group == 0)
        return "PASSENGER CARS";
    if (group == 1)
        return "LIGHT TRUCKS";
    return "RECREATIONAL VEHICLES";
}

// Where the title's make name ends, before the blank that goes with the cut.
std::size_t MakeNameCut(std::string_view make) {
    // Only the first "TRUCK" is looked at. "ABC TRUCK" has it at 5 with a blank at 4, so the cut
    // is 4; "ABC [X]TRUCK" has a "]" before it, so the cut is at the "[", also 4. Otherwise the
    // first "(" decides, and npos tells the caller to keep the whole name.
    const std::size_t truck = make.find("TRUCK");
    // "TRUCK" at the very start has no character before it: neither case applies.
    if (truck != std::string_view::npos && truck > 0) {
        if (make[truck - 1] == ' ')
            return truck - 1;
        if (make[truck - 1] == ']') {
            const std::size_t bracket = make.find('[');
            if (bracket != std::string_view::npos)
                return bracket;
        }
    }
    return make.find('(');
}

std::string PlainName(Catalog& catalog, const char* name) {
    return std::string(catalog.PlainText(name));
}

// A list entry as the dialog lists it.
std::string LineOf(const HTARQlookup& session, const char* name) {
    // Tested before the debug level, so a null name never reaches the string conversion and an
    // empty one reads "--" at every level.
    if (name == nullptr || *name == '\0')
        return std::string(kEmptyNameLine);
    if (session.debugLevel >= 2)
        return name;
    return std::string(session.catalog().PlainText(name));
}

void FillList(SelectionQuestion& question, const HTARQlookup& session, const LookupList& list) {
    // An empty name still gets its line; leaving it out would shift the indexes after it against
    // `list.chosen`.
    for (const char* name : list.names)
        question.lines.push_back(LineOf(session, name));
    question.preselected = list.chosen;
}

const char* ChosenName(const LookupList& list) {
    // With no valid choice the result is an empty string, never null, so callers can pass it on
    // untested.
    if (list.chosen < 0 || list.chosen >= static_cast<int>(list.names.size()))
        return "";
    return list.names[static_cast<std::size_t>(list.chosen)];
}

void SetExtraButton(SelectionQuestion& question, ExtraButtonState state, std::string label) {
    question.extraButton = state;
    question.extraButtonLabel = std::move(label);
}

// The extra button of the years and listings dialogs, after the debug level.
void SetDebugButton(SelectionQuestion& question, int debugLevel, const char* levelOne,
                    const char* levelTwo) {
    // At other levels the question's extra button is left as it was.
    if (debugLevel == 1)
        SetExtraButton(question, ExtraButtonState::kEnabled, levelOne);
    else if (debugLevel == 2)
        SetExtraButton(question, ExtraButtonState::kEnabled, levelTwo);
}

std::string ProductPhrase(const HTARQlookup& session) {
    // Lift is tested first and wins if both hold.
    if (session.lift())
        return "lift support";
    if (session.steering())
        return "steering stabilizers";
    return "shocks, struts, etc.";
}

} // namespace

std::string ShortMakeName(std::string_view make) {
    std::size_t cut = MakeNameCut(make);
    if (cut == std::string_view::npos)
        return std::string(make);
    // A cut at the start leaves nothing before it to take away.
    if (cut > 0 && make[cut - 1] == ' ')
        --cut;
    // "ABC (D)" is cut at 4, then at 3 for the blank, which leaves "ABC". Only one blank is taken
    // away.
    return std::string(make.substr(0, cut));
}

SelectionQuestion SelectionListContent(HTARQlookup& session, int resource) {
    Catalog& catalog = session.catalog();
    SelectionQuestion question;
    question.resource = resource;
    const std::string category = CategoryInCapitals(session.group());
    const std::string model = PlainName(catalog, ChosenName(session.models()));
    // A chosen make "ABC TRUCK" in group 1 of a lift session gives "ABC LIGHT TRUCKS - lift
    // support".
    if (resource != kMakesDialog)
        question.title = ShortMakeName(PlainName(catalog, ChosenName(session.makes()))) + " " +
                         category + " - " + ProductPhrase(session);

    switch (resource) {
    case kMakesDialog:
        question.title = category;
        // The plural S gives way to a blank, so "LIGHT TRUCKS" becomes "LIGHT TRUCK MAKES". This
        // relies on every category text ending in an S.
        question.title.back() = ' ';
        question.title += "MAKES";
        question.description = "Select make:";
        if (session.lift()) {
            question.title += " - lift support";
        } else {
            question.title += " - ride control";
            SetExtraButton(question,
                           session.HasProductGroup(2) ? ExtraButtonState::kEnabled
                                                      : ExtraButtonState::kDisabled,
                           "&Switch to Skander Support");
        }
        FillList(question, session, session.makes());
        break;
    case kModelsDialog:
        question.description = "Select model:";
        // The switch is offered only from the shocks and struts lookup; without product group 1
        // the button is there but disabled.
        if (!session.lift() && !session.steering())
            SetExtraButton(question,
                           session.HasProductGroup(1) ? ExtraButtonState::kEnabled
                                                      : ExtraButtonState::kDisabled,
                           "&Switch to Steering Stabilizer");
        FillList(question, session, session.models());
        break;
    case kYearsDialog:
        question.description = "Select model year for\n" + model;
        SetDebugButton(question, session.debugLevel, "Enable &debug mode", "Disable &debug mode");
        FillList(question, session, session.years());
        break;
    default:
        // Any resource number other than the three above gets the listings content.
        question.description = "Select listing for\n" + model;
        SetDebugButton(question, session.debugLevel, "&Next", "Loop on next");
        for (std::size_t listing = 0; listing < session.chosenListings().size(); ++listing)
            question.lines.push_back(
                ListingLine(session, static_cast<int>(listing), session.debugLevel < 2));
        question.preselected = session.chosenListing();
        break;
    }
    return question;
}

SelectionAnswer AskSelectionList(DialogQuestions& dialogs, UiServices& ui,
                                 SelectionQuestion question) {
    for (;;) {
        const SelectionAnswer answer = dialogs.AskSelection(question);
        // A result other than OK goes back whatever its selection, so the caller can count on an
        // index of 0 or more only with kOk.
        if (answer.result != SelectionResult::kOk || answer.selected >= 0)
            return answer;
        ui.ShowMessage(std::string(kSelectionRequiredMessage), MessageButtons::kOk,
                       MessageIcon::kWarning);
        question.preselected = -1; // the dialog stays open as the user left it
    }
}

} // namespace tarq
