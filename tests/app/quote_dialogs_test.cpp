// The quote editing dialogs' content and checks: the labour texts and their reading, the
// header form's labels and state check, and each dialog asked again after a refusal.

#include "app/header_form.h"
#include "app/labour_form.h"
#include "app/quote_dialogs.h"
#include "platform/testing/scripted_dialogs.h"
#include "platform/testing/scripted_ui.h"

#include <gtest/gtest.h>

namespace tarq {
namespace {

using Strings = std::vector<std::string>;
using Views = std::vector<std::string_view>;

// Hours arrive as tenths and the rate as cents, so 15 becomes 1.5 and 4500 becomes $45.00; the
// last argument picks the currency named in the rate label.
TEST(LabourContent, ShowsHoursInTenthsAndTheRateInDollars) {
    EXPECT_EQ(LabourContent(15, 4500, false),
              (LabourQuestion{true, "1.5", "$45.00", "Rate\n(USD)"}));
    EXPECT_EQ(LabourContent(0, 5, true),
              (LabourQuestion{true, "0.0", "$0.05", "Rate\n(Canadian)"}));
    // No listing shown: the dialog offers no hours.
    EXPECT_EQ(LabourContent(-1, 1999, false), (LabourQuestion{false, "", "$19.99", "Rate\n(USD)"}));
}

// One typed pair of texts and what reading it must give. hoursRead is in tenths and rateRead in
// cents; refused rows hold 0 in both as filler.
struct LabourCase {
    const char* hours;
    const char* rate;
    bool accepted;
    std::int32_t hoursRead;
    std::int32_t rateRead;
    Views warnings;
};

// Halves round up: 1.25 hours is 12.5 tenths and reads as 13, 12.345 is 1234.5 cents and reads as
// 1235, while 12.344 drops to 1234. A rounding notice leaves the answer accepted. Empty hours read
// as 0, and a dollar sign with a blank may stand before the rate.
const LabourCase kLabourCases[] = {
    {"1.25",
     "12.345",
     true,
     13,
     1235,
     {"Hours will be rounded to tenths.", "Rate will be rounded to cents."}},
    {"2", "12.344", true, 20, 1234, {"Rate will be rounded to cents."}},
    {"", "$ 12", true, 0, 1200, {}},
    {"3.", "10", false, 0, 0, {"Invalid decimal."}},
    {"1", "12a", false, 0, 0, {"Please enter valid amount."}},
    {"1", " -5", false, 0, 0, {"Negative value not allowed."}},
};

TEST(ReadLabourAnswer, ReadsHoursThenRate) {
    for (const LabourCase& labour : kLabourCases) {
        const LabourRead read = ReadLabourAnswer({true, labour.hours, labour.rate});
        EXPECT_EQ(read.accepted, labour.accepted) << labour.hours << " " << labour.rate;
        EXPECT_EQ(read.warnings, labour.warnings) << labour.hours << " " << labour.rate;
        // A refused answer promises no values, so only its flag and warnings are compared.
        if (!labour.accepted)
            continue;
        EXPECT_EQ(read.hours, labour.hoursRead) << labour.hours;
        EXPECT_EQ(read.rate, labour.rateRead) << labour.rate;
    }
}

TEST(HeaderForm, LabelsFollowTheCurrency) {
    EXPECT_EQ(LabelsFor(false), (HeaderFormLabels{"&Zip code:", "&State:", true}));
    EXPECT_EQ(LabelsFor(true), (HeaderFormLabels{"&Postal code:", "&Province:", false}));
}

struct StateCase {
    bool canadian;
    const char* state;
    bool accepted;
    const char* stateRead;
    const char* message;
};

// The cut to two characters runs before the letters are checked, so ONT passes as ON. Lower case
// is refused and not converted, and the form's currency decides whether the message says state or
// province.
const StateCase kStateCases[] = {
    {false, "OH", true, "OH", ""},
    {false, "", true, "", ""},
    {true, "ONT", true, "ON", ""}, // limited to two characters first
    {false, "oh", false, "oh", "Enter 2 letter state abreviation."},
    {false, "O", false, "O", "Enter 2 letter state abreviation."},
    {true, "O1", false, "O1", "Enter 2 letter province abreviation."},
};

TEST(CheckHeaderForm, TakesAnEmptyOrTwoLetterState) {
    for (const StateCase& state : kStateCases) {
        HeaderForm form;
        form.canadian = state.canadian;
        form.state = state.state;
        // Nine characters, so that an accepted form shows the zip text cut to its first seven.
        form.zip = "441011234";
        const HeaderCheck check = CheckHeaderForm(form);
        EXPECT_EQ(check.accepted, state.accepted) << state.state;
        EXPECT_EQ(check.form.state, state.stateRead) << state.state;
        EXPECT_EQ(check.message, state.message) << state.state;
        if (state.accepted) {
            EXPECT_EQ(check.form.zip, "4410112");
        }
    }
}

TEST(QuoteDialogs, DiscountIsAskedAgainAfterARefusal) {
    ScriptedDialogs dialogs({DiscountAnswer{true, "96"}, DiscountAnswer{true, "95"}});
    ScriptedUi ui;
    EXPECT_EQ(AskDiscountDialog(dialogs, ui, 10), 95);
    // The second question repeats the refused text 96 and not the starting 10. The parentheses
    // around the braced list keep the macro from splitting it at its commas.
    EXPECT_EQ(dialogs.ShownOf<DiscountQuestion>(), (std::vector<DiscountQuestion>{{"10"}, {"96"}}));
    EXPECT_EQ(ui.MessageTexts(), Strings{"Please enter an integer between 0 and 95."});

    ScriptedDialogs cancelled({DiscountAnswer{}});
    EXPECT_EQ(AskDiscountDialog(cancelled, ui, 10), std::nullopt);
}

TEST(QuoteDialogs, LabourShowsItsNoticesAndKeepsTheTypedTexts) {
    ScriptedDialogs dialogs({LabourAnswer{true, "3.", "$50"}, LabourAnswer{true, "1.25", "$50"}});
    ScriptedUi ui;
    const std::optional<LabourValues> values = AskLabourDialog(dialogs, ui, 10, 4500, false);
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(values->hours, 13);
    EXPECT_EQ(values->rate, 5000);
    // The first text belongs to the refused answer, the second to the accepted one: a rounding
    // notice is shown but does not ask the question again.
    EXPECT_EQ(ui.MessageTexts(), (Strings{"Invalid decimal.", "Hours will be rounded to tenths."}));
    const std::vector<LabourQuestion> shown = dialogs.ShownOf<LabourQuestion>();
    ASSERT_EQ(shown.size(), 2u);
    // Had the dialog been rebuilt from the starting values 10 and 4500, it would show 1.0 and
    // $45.00 here and the typed texts would be lost.
    EXPECT_EQ(shown[1], (LabourQuestion{true, "3.", "$50", "Rate\n(USD)"}));
}

TEST(QuoteDialogs, ManualQuantityIsCheckedAgainstItsRange) {
    // 10 lies one above the top of the range and -8 is its lowest value, so a refusal and an
    // accepted edge are both covered.
    ScriptedDialogs dialogs({ManualQuantityAnswer{true, "10"}, ManualQuantityAnswer{true, "-8"}});
    ScriptedUi ui;
    EXPECT_EQ(AskManualQuantityDialog(dialogs, ui, "Part 1234", 0), -8);
    EXPECT_EQ(ui.MessageTexts(), Strings{"Please enter an integer between -8 and 9."});
    EXPECT_EQ(dialogs.ShownOf<ManualQuantityQuestion>()[0],
              (ManualQuantityQuestion{"Part 1234", "0"}));
}

TEST(QuoteDialogs, PartNumberStepsOnArrowsAndOffersASimilarNumber) {
    PartsList parts;
    {
        PartsList::Builder builder(parts);
        for (const char* number : {"1234", "1234A", "2000"})
            builder.Insert(Part::NumberKey(number));
    }
    // The entry holds this pointer by reference and moves it, so the pointer must outlive the
    // entry; null means no part has been reached yet.
    const Part* position = nullptr;
    PartNumberEntry entry(parts, position, false);
    // Arrow up from 1234 steps to 1234A, which the second question shows. 1234B is not in the
    // list, so the message appears and the third question offers 1234, which OK then accepts.
    ScriptedDialogs dialogs({PartNumberAnswer{PartNumberAction::kArrowUp, "1234"},
                             PartNumberAnswer{PartNumberAction::kOk, "1234B"},
                             PartNumberAnswer{PartNumberAction::kOk, "1234"}});
    ScriptedUi ui;
    EXPECT_TRUE(AskPartNumberDialog(dialogs, ui, entry));
    EXPECT_EQ(dialogs.ShownOf<PartNumberQuestion>(),
              (std::vector<PartNumberQuestion>{{""}, {"1234A"}, {"1234"}}));
    EXPECT_EQ(ui.MessageTexts(), Strings{"Entering similar valid part number."});
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->MG, "1234");
}

TEST(QuoteDialogs, ACancelledPartNumberKeepsTheTextCapturedLast) {
    PartsList parts;
    const Part* position = nullptr;
    PartNumberEntry entry(parts, position, false);
    // The list is empty, so there is no similar number to offer and OK cannot end the dialog; the
    // cancel does.
    ScriptedDialogs dialogs({PartNumberAnswer{PartNumberAction::kOk, "PROBE 2"},
                             PartNumberAnswer{PartNumberAction::kCancel, "PROBE 2"}});
    ScriptedUi ui;
    EXPECT_FALSE(AskPartNumberDialog(dialogs, ui, entry));
    EXPECT_EQ(entry.typed(), "PROBE 2");
}

TEST(QuoteDialogs, HeaderIsAskedAgainAfterABadState) {
    HeaderForm bad;
    bad.state = "O1";
    HeaderForm good = bad;
    good.state = "OH";
    ScriptedDialogs dialogs({HeaderAnswer{true, bad}, HeaderAnswer{true, good}});
    ScriptedUi ui;
    EXPECT_EQ(AskHeaderDialog(dialogs, ui, HeaderForm{}), good);
    EXPECT_EQ(ui.MessageTexts(), Strings{"Enter 2 letter state abreviation."});
    // The second question carries the whole refused form, so nothing typed is lost.
    EXPECT_EQ(dialogs.ShownOf<HeaderForm>(), (std::vector<HeaderForm>{HeaderForm{}, bad}));
}

} // namespace
} // namespace tarq
