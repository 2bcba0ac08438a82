// The quote and header commands: discount, labour, quantity with its code word, the user info
// in its three modes and the new-user introduction of a first run.

#include "app/quote_commands.h"
#include "page/fonts.h"
#include "platform/freetype/freetype_font_source.h"
#include "platform/testing/memory_settings_store.h"
#include "platform/testing/scripted_dialogs.h"
#include "platform/testing/scripted_ui.h"

#include <gtest/gtest.h>

namespace tarq {
namespace {

using Strings = std::vector<std::string>;
using Write = MemorySettingsStore::Write;
// The factor that the settings' currencyFactor takes once the user info is switched to Canadian.
constexpr double kCanadianRate = 1.585521;

// Stands in for the page behind the commands: it keeps what they set and records each refresh they
// ask for, so a test can tell a needless refresh from a missing one.
class FakeTarget : public QuoteCommandTarget {
public:
    bool HasPage() const override { return hasPage; }
    std::optional<std::int32_t> ListingLabourHours() const override { return hours; }
    void SetListingLabourHours(std::int32_t newHours) override { hours = newHours; }
    void RefreshQuote(int hint) override { hints.push_back(hint); }
    void SetDebugLevel(int level) override { debugLevel = level; }

    bool hasPage = true;
    std::optional<std::int32_t> hours; // a listing is shown when set
    // One entry for each refresh, in order. The tests expect 1 after a change of currency, 2 after
    // the discount, 3 after labour and 4 after a quantity.
    std::vector<int> hints;
    int debugLevel = 0;
};

class QuoteCommandsTest : public ::testing::Test {
protected:
    // The header block is made of laid-out text and needs the font table, which is loaded once
    // before the first test of the suite.
    static void SetUpTestSuite() {
        const std::unique_ptr<FontSource> fonts = CreateFreetypeFontSourceWithBundledFonts();
        ScriptedUi quiet;
        ASSERT_TRUE(fonts != nullptr && LoadFonts(*fonts, quiet));
    }

    void Answer(std::vector<ScriptedDialogs::Answer> answers) {
        // The assignment keeps the object that the commands refer to and starts its record of
        // shown dialogs afresh, so index 0 in a later check is the first dialog since this call.
        dialogs_ = ScriptedDialogs(std::move(answers));
    }

    // Texts put here do not count among the store's Writes(), so the tests can read there what the
    // commands themselves stored.
    void StoreUser(const UserInfo& info) {
        store_.Put("user", "name", info.name);
        store_.Put("user", "address", info.address);
        store_.Put("user", "city", info.city);
        store_.Put("user", "stateZip", info.stateZip);
        store_.Put("user", "phone", info.phone);
    }

    MemorySettingsStore store_;
    UserSettings userSettings_{store_};
    QuoteSettings settings_;
    ScriptedDialogs dialogs_;
    ScriptedUi ui_;
    FakeTarget target_;
    TextElement header_;
    // Declared last because it refers to the members above, which must be built before it and
    // destroyed after it.
    QuoteCommands commands_{
        settings_, kCanadianRate, {dialogs_, ui_, userSettings_}, target_, header_};
};

TEST_F(QuoteCommandsTest, DiscountRefreshesTheQuoteOnlyWhenItChanges) {
    settings_.discount = 10;
    // The first answer repeats the current 10 and causes no refresh; the second changes it to 25
    // and causes the single hint 2.
    Answer({DiscountAnswer{true, "10"}, DiscountAnswer{true, "25"}});
    commands_.Discount();
    commands_.Discount();
    EXPECT_EQ(settings_.discount, 25);
    EXPECT_EQ(target_.hints, std::vector{2});
    EXPECT_EQ(dialogs_.ShownOf<DiscountQuestion>()[1], DiscountQuestion{"10"});
}

TEST_F(QuoteCommandsTest, LabourWithoutAListingStoresTheRateSilently) {
    settings_.labourRate = 4500;
    // The rate is held in cents: 4500 is shown as $45.00, and the typed $50 is stored as 5000.
    Answer({LabourAnswer{true, "", "$50"}});
    commands_.Labour();
    EXPECT_EQ(settings_.labourRate, 5000);
    EXPECT_EQ(dialogs_.ShownOf<LabourQuestion>()[0],
              (LabourQuestion{false, "", "$45.00", "Rate\n(USD)"}));
    EXPECT_TRUE(ui_.MessageTexts().empty());
    EXPECT_TRUE(target_.hints.empty());
}

TEST_F(QuoteCommandsTest, LabourHoursAloneRepriceWithoutTheMessage) {
    settings_.labourRate = 4500;
    // Hours are held in tenths: 10 equals the typed 1.0, so the first call changes nothing, while
    // 2.5 is stored as 25.
    target_.hours = 10;
    Answer({LabourAnswer{true, "1.0", "$45.00"}, LabourAnswer{true, "2.5", "$45.00"},
            LabourAnswer{true, "2.5", "$60"}});
    commands_.Labour(); // nothing changed
    commands_.Labour();
    EXPECT_EQ(target_.hours, 25);
    EXPECT_EQ(target_.hints, std::vector{3});
    EXPECT_TRUE(ui_.MessageTexts().empty());

    // The hours are the same 2.5 this time, so the second hint and the message come from the rate
    // alone, which goes from 4500 to 6000.
    commands_.Labour();
    EXPECT_EQ(settings_.labourRate, 6000);
    EXPECT_EQ(target_.hints, (std::vector{3, 3}));
    EXPECT_EQ(ui_.MessageTexts(), Strings{"Labor Rate will be permanently modified."});
}

TEST_F(QuoteCommandsTest, QuantityLeavesThePartAtThePositionAndAsksThePage) {
    PartsList parts;
    // The temporary builder is gone at the end of this statement, before the command reads the
    // list. The current part checked below points into this local list.
    PartsList::Builder(parts).Insert(Part::NumberKey("1234"));
    Answer({PartNumberAnswer{PartNumberAction::kOk, "1234"}});
    commands_.Quantity(parts);
    ASSERT_NE(settings_.currentPart, nullptr);
    EXPECT_EQ(settings_.currentPart->MG, "1234");
    EXPECT_EQ(target_.hints, std::vector{4});
    EXPECT_EQ(dialogs_.ShownOf<PartNumberQuestion>()[0], PartNumberQuestion{""});
}

TEST_F(QuoteCommandsTest, QuantityCancelledAfterACodeWordSetsTheDebugLevel) {
    const PartsList parts;
    // A level of -1 means that SetDebugLevel must not be called. Zero cannot serve for that, as
    // PROBE 0 really sets it; 3, the two-digit 22 and a missing digit are all ignored.
    const struct {
        const char* typed;
        int level;
    } kWords[] = {{"PROBE 2", 2}, {"PROBE 0", 0}, {"PROBE 3", -1}, {"PROBE 22", -1}, {"PROBE", -1}};
    for (const auto& word : kWords) {
        // Without this reset the 0 set by the PROBE 0 row would still be there when the PROBE 3
        // row expects no call.
        target_.debugLevel = -1;
        ui_ = ScriptedUi();
        // The code word is refused like any unknown number, so the dialog opens again and the
        // second answer cancels it. The refusal message therefore comes first and the debug
        // message, if any, after it.
        Answer({PartNumberAnswer{PartNumberAction::kOk, word.typed},
                PartNumberAnswer{PartNumberAction::kCancel, ""}});
        commands_.Quantity(parts);
        EXPECT_EQ(target_.debugLevel, word.level) << word.typed;
        Strings messages{"Please enter a valid part number."};
        if (word.level >= 0)
            messages.push_back("Setting debug level to " + std::to_string(word.level) + ".");
        EXPECT_EQ(ui_.MessageTexts(), messages) << word.typed;
    }
    EXPECT_TRUE(target_.hints.empty());
}

TEST_F(QuoteCommandsTest, PrintingWithAGivenStateZipBuildsTheHeaderWithoutAsking) {
    // The blank in "OH 44101" is what counts as a state and zip already given, so printing goes
    // straight to building the header.
    StoreUser({"Ada Parts", "12 Main St", "Akron", "OH 44101", "555-1234"});
    commands_.EditUserInfo(UserInfoMode::kForPrinting);
    EXPECT_TRUE(header_.HasText());
    EXPECT_TRUE(dialogs_.ShownDialogs().empty());
    EXPECT_TRUE(store_.Writes().empty());
}

TEST_F(QuoteCommandsTest, PrintingWithoutAStateZipBlankAsksOnceThenNoMore) {
    StoreUser({"Ada Parts", "", "Laval", "QC", ""});
    Answer({HeaderAnswer{}});
    commands_.EditUserInfo(UserInfoMode::kForPrinting);
    HeaderForm shown;
    shown.name = "Ada Parts";
    shown.city = "Laval";
    shown.zip = "QC"; // without a blank the whole text is taken for the zip
    EXPECT_EQ(dialogs_.ShownOf<HeaderForm>(), std::vector{shown});
    // The stored text gains a trailing blank although no state or zip was entered. That blank
    // marks it as given: "QC" opened the dialog, "QC " does not, so the second print below leaves
    // the count at 1.
    EXPECT_EQ(store_.Writes(), (std::vector<Write>{{"user", "stateZip", std::string("QC ")}}));
    EXPECT_TRUE(header_.HasText());

    commands_.EditUserInfo(UserInfoMode::kForPrinting);
    EXPECT_EQ(dialogs_.ShownDialogs().size(), 1u);
}

TEST_F(QuoteCommandsTest, UserInfoStoresWhatChangedAndSwitchesTheCurrency) {
    StoreUser({"Ada Parts", "12 Main St", "Akron", "OH 44101", "555-1234"});
    // Without a header built first, the check at the end that it was dropped would hold from the
    // start.
    commands_.EditUserInfo(UserInfoMode::kForPrinting); // builds the header
    HeaderForm entered{true, "Ada Parts", "12 Main St", "Laval", "QC", "H7N1A1", "555-1234"};
    Answer({HeaderAnswer{true, entered}, LabourAnswer{}});
    commands_.EditUserInfo(UserInfoMode::kCommand);

    EXPECT_EQ(dialogs_.ShownOf<HeaderForm>()[0],
              (HeaderForm{false, "Ada Parts", "12 Main St", "Akron", "OH", "44101", "555-1234"}));
    // Only fields that differ from the stored ones are written: name, address and phone are
    // unchanged and absent. State and zip are stored as one text joined by a blank, "QC" and
    // "H7N1A1" giving "QC H7N1A1".
    EXPECT_EQ(store_.Writes(), (std::vector<Write>{{"user", "city", std::string("Laval")},
                                                   {"user", "stateZip", std::string("QC H7N1A1")},
                                                   {"user", "isCanadian", 1}}));
    EXPECT_TRUE(settings_.canadian);
    EXPECT_EQ(settings_.currencyFactor, kCanadianRate);
    EXPECT_EQ(target_.hints, std::vector{1});
    // The rate is now in the other currency: the labour dialog follows.
    EXPECT_EQ(dialogs_.ShownOf<LabourQuestion>().size(), 1u);
    EXPECT_FALSE(header_.HasText()); // built again at the next print
}

TEST_F(QuoteCommandsTest, UserInfoUnchangedKeepsTheHeader) {
    StoreUser({"Ada Parts", "", "Akron", "OH 44101", ""});
    commands_.EditUserInfo(UserInfoMode::kForPrinting);
    // The form's OH and 44101 join to the stored "OH 44101", so an accepted dialog still counts as
    // no change, and the header built above survives.
    Answer({HeaderAnswer{true, {false, "Ada Parts", "", "Akron", "OH", "44101", ""}}});
    commands_.EditUserInfo(UserInfoMode::kCommand);
    EXPECT_TRUE(store_.Writes().empty());
    EXPECT_TRUE(header_.HasText());
}

TEST_F(QuoteCommandsTest, CurrencyChangedFromTheIntroductionDoesNotAskForLabourTwice) {
    // One labour answer is queued because the introduction has a labour step of its own, which
    // takes the place of the dialog that otherwise follows a change of currency.
    Answer({HeaderAnswer{true, {true, "", "", "", "", "", ""}}, LabourAnswer{}, DiscountAnswer{}});
    commands_.RunIntroduction();
    EXPECT_EQ(target_.hints, std::vector{1});
    EXPECT_EQ(dialogs_.ShownOf<LabourQuestion>().size(), 1u);
}

TEST_F(QuoteCommandsTest, AFirstRunReadsDiscount100AndRunsTheIntroduction) {
    // Nothing is stored yet, so the call returns true for a first run and leaves the discount at
    // 0.
    ASSERT_TRUE(userSettings_.ReadAtFirstStart(settings_, kCanadianRate));
    EXPECT_EQ(settings_.discount, 0);
    Answer({HeaderAnswer{true, {false, "Ada Parts", "", "Akron", "OH", "44101", ""}},
            LabourAnswer{true, "", "$45"}, DiscountAnswer{true, "10"}});
    commands_.RunIntroduction();

    using Shown = ScriptedDialogs::Shown;
    // The order matters in this comparison: two introduction pages, then user info, labour and
    // discount. Each question opens on values not yet entered, hence the empty form, $0.00 and 0.
    const std::vector<Shown> expected{
        ScriptedDialogs::IntroductionShown{0}, ScriptedDialogs::IntroductionShown{1}, HeaderForm{},
        LabourQuestion{false, "", "$0.00", "Rate\n(USD)"}, DiscountQuestion{"0"}};
    EXPECT_EQ(dialogs_.ShownDialogs(), expected);
    EXPECT_EQ(settings_.discount, 10);
    EXPECT_EQ(settings_.labourRate, 4500);
    EXPECT_EQ(store_.ReadText("user", "stateZip"), "OH 44101");

    // Writing the settings and reading them through a second UserSettings on the same store plays
    // the next start, which must no longer count as a first run.
    userSettings_.WriteAtExit(settings_);
    EXPECT_EQ(store_.ReadInteger("rates", "discount"), 10);
    EXPECT_EQ(store_.ReadInteger("rates", "labor"), 4500);
    UserSettings secondRun(store_);
    QuoteSettings second;
    EXPECT_FALSE(secondRun.ReadAtFirstStart(second, kCanadianRate));
}

} // namespace
} // namespace tarq
