// The selection-list dialogs' content: the make name cut for titles, titles and descriptions,
// the lines with "--" for empty names, the preselection and the extra buttons; OK needs a line.

#include "app/selection_list.h"
#include "platform/testing/scripted_dialogs.h"
#include "platform/testing/scripted_ui.h"
#include "tests/lookup/lookup_fixture.h"

#include <gtest/gtest.h>

namespace tarq {
namespace {

using testing::Application;
using testing::ListingElement;
using Strings = std::vector<std::string>;

struct MakeCut {
    const char* make;
    const char* shortName;
};

// The cut must never reach before the name: "TRUCK" at its start, a "]" without "[" and a
// cut at 0 give a sound name.
const MakeCut kMakeCuts[] = {
    {"FORD TRUCK", "FORD"},
    {"FORD  TRUCK", "FORD"},
    {"GMC [CHEVY]TRUCK", "GMC"},
    {"FORD (NEW)", "FORD"},
    {"FORD", "FORD"},
    {"FORDTRUCK (HD)", "FORDTRUCK"},
    {"TRUCK", "TRUCK"},
    {"TRUCK (HD)", "TRUCK"},
    {"DODGE]TRUCK", "DODGE]TRUCK"},
    {"DODGE]TRUCK (RAM)", "DODGE]TRUCK"},
    {"(OLD) FORD", ""},
    {" TRUCK", ""},
    {"", ""},
};

// TRUCK glued to the name is no place to cut: FORDTRUCK (HD) loses just the parenthesis. Blanks
// left before the cut go too, so FORD followed by two blanks still gives FORD. A name that starts
// with the parenthesis is cut at 0 and gives an empty text.
TEST(ShortMakeName, CutsAtTruckBracketOrParenthesis) {
    for (const MakeCut& cut : kMakeCuts)
        EXPECT_EQ(ShortMakeName(cut.make), cut.shortName) << cut.make;
}

// Two listings in separate years, so year index 0 is 2004 and index 1 the older range. The +- in
// the first name is the raw form that the display turns into two dashes.
const std::string kRide =
    ListingElement("1999-2003", "Base+-Exc. Sport", Application("FRONT", "", {"1234"})) +
    ListingElement("2004", "Sport", Application("REAR", "", {"1234"}));
// HOOD comes twice in the first listing so that a test can see it named once; both listings share
// one year, so one choice of year shows both lines.
const std::string kLift =
    ListingElement("2001", "Hatch",
                   Application("HOOD", "", {"4321"}) + Application("HOOD", "", {"4321"}) +
                       Application("GATE", "", {"4321"})) +
    ListingElement("2001", "Van", Application("DOOR", "", {"4321"}));

// A model holds three listing texts, in the order ride control, steering, lift support; an empty
// text means it has none of that kind. The unnamed model and make produce the -- lines, and R&D
// checks that an ampersand reaches the texts as it is.
std::vector<GroupSource> Tree() {
    return {
        {"Passenger Cars", 0, {{"Alder", {{"Coupe", {kRide, "", ""}}}}}},
        {"Light Trucks",
         1,
         {{"Birch TRUCK",
           {{"R&D", {kRide, ListingElement("2000", "Steer", ""), kLift}}, {"", {kRide, "", ""}}}},
          {"", {{"Plain", {kRide, "", ""}}}}}},
    };
}

class SelectionListTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running on a catalogue that did not load.
    void SetUp() override { ASSERT_TRUE(fixture_.loaded) << fixture_.messages(); }

    // A light-truck session down to the chosen years of Birch TRUCK's "R&D" (newest first).
    HTARQlookup TruckSession(bool lift, int years = 0) {
        // Each step narrows the choice made by the one before, so the order matters. The checks
        // are EXPECTs because ASSERT returns without a value and cannot be used in a function that
        // returns a session. The session refers to the fixture's catalogue, so it must not outlive
        // the test.
        HTARQlookup session(fixture_.catalog);
        EXPECT_TRUE(session.SetCategory(1, lift));
        EXPECT_TRUE(session.SetMake(0, false));
        EXPECT_TRUE(session.SetModel(0));
        EXPECT_TRUE(session.LoadYears());
        EXPECT_TRUE(session.SetYears(years));
        return session;
    }

    testing::LoadedCatalog fixture_{Tree()};
};

TEST_F(SelectionListTest, MakesTitleTurnsThePluralIntoMakes) {
    HTARQlookup session = TruckSession(false);
    const SelectionQuestion makes = SelectionListContent(session, kMakesDialog);
    EXPECT_EQ(makes.title, "LIGHT TRUCK MAKES - ride control");
    EXPECT_EQ(makes.description, "Select make:");
    EXPECT_EQ(makes.lines, (Strings{"Birch TRUCK", "--"}));
    EXPECT_EQ(makes.preselected, 0);
    EXPECT_EQ(makes.extraButton, ExtraButtonState::kEnabled);
    EXPECT_EQ(makes.extraButtonLabel, "&Switch to Skander Support");
}

TEST_F(SelectionListTest, ModelsTitleBeginsWithTheShortMakeName) {
    HTARQlookup session = TruckSession(false);
    const SelectionQuestion models = SelectionListContent(session, kModelsDialog);
    // Birch TRUCK is cut to Birch before the category is added, so the title does not say truck
    // twice.
    EXPECT_EQ(models.title, "Birch LIGHT TRUCKS - shocks, struts, etc.");
    EXPECT_EQ(models.description, "Select model:");
    EXPECT_EQ(models.lines, (Strings{"R&D", "--"}));
    EXPECT_EQ(models.preselected, 0);
    EXPECT_EQ(models.extraButton, ExtraButtonState::kEnabled);
}

TEST_F(SelectionListTest, PassengerCarsWithoutLiftOrSteeringDisableTheSwitches) {
    HTARQlookup session(fixture_.catalog);
    ASSERT_TRUE(session.SetCategory(0, false));
    ASSERT_TRUE(session.SetMake(0, false));
    // Alder's one model has no steering or lift listings, so both switches are shown but disabled;
    // a lift session hides them instead.
    EXPECT_EQ(SelectionListContent(session, kMakesDialog).extraButton, ExtraButtonState::kDisabled);
    EXPECT_EQ(SelectionListContent(session, kModelsDialog).extraButton,
              ExtraButtonState::kDisabled);
    EXPECT_EQ(SelectionListContent(session, kMakesDialog).title,
              "PASSENGER CAR MAKES - ride control");
}

TEST_F(SelectionListTest, YearsDescriptionNamesTheModelAndTheDebugButtonFollowsTheLevel) {
    HTARQlookup session = TruckSession(false);
    SelectionQuestion years = SelectionListContent(session, kYearsDialog);
    EXPECT_EQ(years.description, "Select model year for\nR&D");
    EXPECT_EQ(years.extraButton, ExtraButtonState::kHidden);

    const struct {
        int level;
        const char* years;
        const char* listings;
    } kButtons[] = {{1, "Enable &debug mode", "&Next"}, {2, "Disable &debug mode", "Loop on next"}};
    for (const auto& button : kButtons) {
        // The content is built from the session on each call, so a new level shows up without
        // choosing the years again.
        session.debugLevel = button.level;
        years = SelectionListContent(session, kYearsDialog);
        const SelectionQuestion listings = SelectionListContent(session, kListingsDialog);
        EXPECT_EQ(years.extraButton, ExtraButtonState::kEnabled);
        EXPECT_EQ(years.extraButtonLabel, button.years);
        EXPECT_EQ(listings.extraButton, ExtraButtonState::kEnabled);
        EXPECT_EQ(listings.extraButtonLabel, button.listings);
    }
}

TEST_F(SelectionListTest, ListingLinesShowDatesAndDisplayNames) {
    HTARQlookup session = TruckSession(false, 1);
    SelectionQuestion listings = SelectionListContent(session, kListingsDialog);
    EXPECT_EQ(listings.description, "Select listing for\nR&D");
    EXPECT_EQ(listings.lines, Strings{"1999-03    Base -- Exc. Sport"});
    EXPECT_EQ(listings.extraButton, ExtraButtonState::kHidden);

    session.debugLevel = 2; // raw catalogue names
    listings = SelectionListContent(session, kListingsDialog);
    // Level 2 leaves the name as stored, but the date range is still shortened from 1999-2003 to
    // 1999-03.
    EXPECT_EQ(listings.lines, Strings{"1999-03    Base+-Exc. Sport"});
}

TEST_F(SelectionListTest, LiftListingLinesNameTheirLocationsOnce) {
    HTARQlookup session = TruckSession(true);
    const SelectionQuestion listings = SelectionListContent(session, kListingsDialog);
    EXPECT_EQ(listings.title, "Birch LIGHT TRUCKS - lift support");
    // Repeated locations collapse to their first appearance: HOOD, HOOD, GATE gives HOOD GATE.
    EXPECT_EQ(listings.lines, (Strings{"2001    (HOOD GATE) Hatch", "2001    (DOOR) Van"}));
    EXPECT_EQ(SelectionListContent(session, kModelsDialog).extraButton, ExtraButtonState::kHidden);
    EXPECT_EQ(SelectionListContent(session, kMakesDialog).extraButton, ExtraButtonState::kHidden);
}

TEST(AskSelectionList, RefusesOkWithoutASelectionAndAsksAgain) {
    // OK with -1 is refused, while going back needs no selection, so the same -1 ends the loop the
    // second time.
    ScriptedDialogs dialogs(
        {SelectionAnswer{SelectionResult::kOk, -1}, SelectionAnswer{SelectionResult::kGoBack, -1}});
    ScriptedUi ui;
    SelectionQuestion question;
    question.lines = {"A", "B"};
    question.preselected = 1;
    const SelectionAnswer answer = AskSelectionList(dialogs, ui, question);
    EXPECT_EQ(answer.result, SelectionResult::kGoBack);
    EXPECT_EQ(answer.selected, -1);
    EXPECT_EQ(ui.MessageTexts(), Strings{"Please make a selection."});
    EXPECT_EQ(ui.Questions()[0].icon, MessageIcon::kWarning);
    EXPECT_EQ(dialogs.ShownOf<SelectionQuestion>().size(), 2u);
}

} // namespace
} // namespace tarq
