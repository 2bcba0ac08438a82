/*
 * Takes lookup sessions through their choices in order, from category, make and model to
 * LoadYears, years and listing, and checks what each step builds, keeps or drops. The fixture
 * tests share one tree of groups, while SingleModel serves the tests that need a particular
 * listing text. The catalogue counts the uses of each listing slot's text, and the tests read that
 * count to see whether a session still holds it. Several tests also compare the catalogue's
 * messages, so there a refused choice has to stay silent unless a message is expected.
 */
#include "catalogue/vehicle_index.h"
#include "lookup/htarq_lookup.h"
#include "tests/lookup/lookup_fixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace tarq {
namespace {

using testing::Application;
using testing::ListingElement;
using testing::LoadedCatalog;

using Names = std::vector<std::string>;

// Copies the names into strings so that EXPECT_EQ compares their characters. The raw entries of a
// list can differ although they spell the same name, as the two Alders do.
Names NamesOf(const LookupList& list) {
    return Names(list.names.begin(), list.names.end());
}

// The two date ranges do not overlap, so each choice of years selects exactly one listing. The
// later years come first, which makes Base listing 0 and the 2WD one listing 1.
const std::string kCoupeRide =
    ListingElement("1999-2003", "Base", Application("FRONT", "", {"1234"})) +
    ListingElement("3/1995-6/1998", "2WD+-Exc. Sport", Application("FRONT", "", {"1234"}));

// A model's three texts are its ride-control, steering-stabilizer and lift-support listings in
// that order, and an empty text means it has none of that kind. The gaps matter: Wagon has only
// lift supports, Birch only steering stabilizers, and the last group no makes, so the tests can
// tell a filtered list from a refused group.
std::vector<GroupSource> LookupTree() {
    return {
        {"Passenger Cars",
         0,
         {{"Alder",
           {{"Coupe", {kCoupeRide, ListingElement("1999-2003", "Steer", ""), ""}},
            {"Wagon",
             {"", "", ListingElement("1997-2001", "Hatch", "<a u=\"Lift\" loc=\"HOOD\">\n")}}}},
          {"Birch", {{"Steer Only", {"", ListingElement("1999", "x", ""), ""}}}},
          {"Alder", {{"Sedan", {ListingElement("", "Undated", ""), "", ""}}}}}},
        {"Light Trucks", 1, {{"Lift Only", {{"Van", {"", "", ListingElement("2001", "x", "")}}}}}},
        {"Recreational Vehicles", 2, {}},
    };
}

class LookupTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running on a catalogue that did not load, and
    // the catalogue's messages give the reason.
    void SetUp() override { ASSERT_TRUE(fixture.loaded) << fixture.messages(); }

    // A session with Coupe's ride-control years loaded.
    HTARQlookup CoupeSession() {
        HTARQlookup lookup(fixture.catalog);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used
        // in a function that returns a session.
        EXPECT_TRUE(lookup.SetCategory(0, false));
        EXPECT_TRUE(lookup.SetMake(0, false));
        EXPECT_TRUE(lookup.SetModel(0));
        EXPECT_TRUE(lookup.LoadYears());
        return lookup;
    }

    // GoogleTest builds a new fixture for each test, so use counts and messages never carry over
    // from one test to the next.
    LoadedCatalog fixture{LookupTree()};
};

TEST_F(LookupTest, StartsWithNothingChosen) {
    const HTARQlookup lookup(fixture.catalog);
    EXPECT_EQ(lookup.group(), -1);
    EXPECT_EQ(lookup.productGroup(), 0);
    EXPECT_EQ(lookup.makes().index, -1);
    EXPECT_EQ(lookup.chosenListing(), -1);
    EXPECT_EQ(lookup.listingText(), nullptr);
    // Covers the product groups 0 to 2 and one number beyond either end.
    for (int g = -1; g <= 3; ++g)
        EXPECT_FALSE(lookup.HasProductGroup(g)) << g;
}

TEST_F(LookupTest, CategoryBuildsTheMakeListForRideControlOrLift) {
    HTARQlookup lookup(fixture.catalog);
    // Birch has only steering-stabilizer listings, so it lacks the ride-control bit; the two
    // makes named Alder are two entries.
    ASSERT_TRUE(lookup.SetCategory(0, false));
    EXPECT_EQ(NamesOf(lookup.makes()), (Names{"Alder", "Alder"}));
    EXPECT_NE(lookup.makes().names[0], lookup.makes().names[1]);
    EXPECT_EQ(lookup.makes().index, FindGroup(fixture.catalog, 0));
    EXPECT_TRUE(lookup.HasProductGroup(0));
    EXPECT_TRUE(lookup.HasProductGroup(2));
    EXPECT_FALSE(lookup.HasProductGroup(1)); // no make chosen yet

    // With true the list is filtered for lift supports: only the first Alder has them, through
    // Wagon.
    ASSERT_TRUE(lookup.SetCategory(0, true));
    EXPECT_EQ(NamesOf(lookup.makes()), (Names{"Alder"}));

    // Light trucks have makes, but none with ride control: an empty list, not a failure.
    ASSERT_TRUE(lookup.SetCategory(1, false));
    EXPECT_EQ(NamesOf(lookup.makes()), Names{});
    EXPECT_FALSE(lookup.HasProductGroup(0));
    EXPECT_TRUE(lookup.HasProductGroup(2));
    ASSERT_TRUE(lookup.SetCategory(1, true));
    EXPECT_EQ(NamesOf(lookup.makes()), (Names{"Lift Only"}));

    EXPECT_FALSE(lookup.SetCategory(2, false)); // a group without makes
    EXPECT_FALSE(lookup.SetCategory(7, false)); // no such group
    // Both refusals leave the last successful choice, group 1, in place.
    EXPECT_EQ(lookup.group(), 1);
    EXPECT_EQ(fixture.messages(), "");
}

TEST_F(LookupTest, RepeatedChoicesKeepWhatWasBuilt) {
    HTARQlookup lookup = CoupeSession();
    ASSERT_TRUE(lookup.SetYears(0));
    // Kept as a pointer: the check below compares addresses, so a text that was released and read
    // again could be noticed even with equal characters.
    const std::string* text = lookup.listingText();
    EXPECT_TRUE(lookup.SetCategory(0, false));
    EXPECT_TRUE(lookup.SetMake(0, false));
    EXPECT_TRUE(lookup.SetModel(0));
    EXPECT_TRUE(lookup.LoadYears());
    EXPECT_TRUE(lookup.SetYears(0));
    EXPECT_EQ(lookup.listingText(), text);
    EXPECT_EQ(lookup.years().chosen, 0);
    // The repeated LoadYears must not take a second use, or the text would stay in use after the
    // session gives up one.
    EXPECT_EQ(fixture.catalog.SectionTextUses(lookup.years().index), 1);
}

TEST_F(LookupTest, MakeChoosesTheProductGroupAndItsModels) {
    HTARQlookup lookup(fixture.catalog);
    ASSERT_TRUE(lookup.SetCategory(0, false));
    // The list holds the two Alders at 0 and 1, so 2 is just past its end.
    EXPECT_FALSE(lookup.SetMake(2, false));
    EXPECT_FALSE(lookup.SetMake(-1, false));

    ASSERT_TRUE(lookup.SetMake(0, false));
    EXPECT_EQ(lookup.productGroup(), kRideControl);
    EXPECT_EQ(NamesOf(lookup.models()), (Names{"Coupe"})); // Wagon has no ride-control text
    EXPECT_TRUE(lookup.HasProductGroup(1));

    // The second argument switches from ride control to steering stabilizers. Coupe is listed
    // again, this time because of its second text.
    ASSERT_TRUE(lookup.SetMake(0, true));
    EXPECT_EQ(lookup.productGroup(), kSteeringStabilizer);
    EXPECT_EQ(NamesOf(lookup.models()), (Names{"Coupe"}));

    // The second Alder leads to its own models.
    ASSERT_TRUE(lookup.SetMake(1, false));
    EXPECT_EQ(NamesOf(lookup.models()), (Names{"Sedan"}));
    // Sedan has a ride-control text only, unlike the first Alder's Coupe.
    EXPECT_FALSE(lookup.HasProductGroup(1));

    ASSERT_TRUE(lookup.SetCategory(0, true));
    ASSERT_TRUE(lookup.SetMake(0, false));
    EXPECT_EQ(lookup.productGroup(), kLiftSupport);
    EXPECT_EQ(NamesOf(lookup.models()), (Names{"Wagon"}));
    EXPECT_FALSE(lookup.SetMake(0, true)); // steering stabilizers in a lift-support lookup
    EXPECT_EQ(fixture.messages(), "");
}

TEST_F(LookupTest, LoadYearsBuildsRangesAndPackedListingEntries) {
    HTARQlookup lookup = CoupeSession();
    // Entry 0 is the first group, so the two FirstChild steps lead to Alder and then to Coupe.
    EXPECT_EQ(lookup.years().index, ListingSlot(FirstChild(FirstChild(0)), kRideControl));
    // A range name has the full first year and two digits of the last, without months:
    // 3/1995-6/1998 becomes 1995-98.
    EXPECT_EQ(NamesOf(lookup.years()), (Names{"1999-03", "1995-98"}));
    ASSERT_EQ(lookup.yearRanges().size(), 2u);
    EXPECT_EQ(lookup.yearRanges()[1], ListingDates(1995, 1998));

    ASSERT_EQ(lookup.listings().size(), 2u);
    const std::string& text = *lookup.listingText();
    // Only the second listing's dates begin with a month, so this finds its start.
    const std::size_t second = text.find("<listing dates=\"3/");
    EXPECT_EQ(lookup.ListingStart(0), 0u);
    EXPECT_EQ(lookup.ListingStart(1), second);
    EXPECT_EQ(lookup.ListingDatesOf(1), ListingDates(1995, 1998, 3, 6));
    EXPECT_EQ(lookup.listings()[1].fromYear, 1995);
    // The top four bits hold the month and the lower 28 a text position. Here the second listing
    // starts at 93, so the word is 0x3000005D. The value is put together unsigned because a month
    // of 8 or more reaches the sign bit.
    EXPECT_EQ(lookup.listings()[1].fromMonth, static_cast<std::int32_t>((3u << 28) | second));
    // The second word holds the position just after the closing quote of the dates value.
    const std::size_t afterDates = text.find("\" d=\"2WD") + 1;
    // The dates value begins at 109 and is 13 characters long, so its closing quote is at 122 and
    // the word is 0x6000007B.
    EXPECT_EQ(lookup.listings()[1].toMonth, static_cast<std::int32_t>((6u << 28) | afterDates));
}

TEST_F(LookupTest, YearsChooseTheListingsThatOverlap) {
    HTARQlookup lookup = CoupeSession();
    EXPECT_FALSE(lookup.SetYears(2));
    ASSERT_TRUE(lookup.SetYears(1));
    ASSERT_EQ(lookup.chosenListings().size(), 1u);
    // `number` counts among all listings of the text, while SetListing counts among the chosen
    // ones. The 2WD listing is therefore number 1 but is chosen with SetListing(0), and
    // SetListing(1) is refused.
    EXPECT_EQ(lookup.chosenListings()[0].number, 1);
    EXPECT_EQ(lookup.chosenListings()[0].description, "2WD+-Exc. Sport");
    EXPECT_EQ(lookup.chosenListing(), -1);
    EXPECT_FALSE(lookup.SetListing(1));
    ASSERT_TRUE(lookup.SetListing(0));
    EXPECT_EQ(lookup.chosenListing(), 0);

    // Another range forgets the chosen listing.
    ASSERT_TRUE(lookup.SetYears(0));
    EXPECT_EQ(lookup.chosenListing(), -1);
    ASSERT_EQ(lookup.chosenListings().size(), 1u);
    EXPECT_EQ(lookup.chosenListings()[0].description, "Base");
}

TEST_F(LookupTest, AnotherModelReleasesTheListingText) {
    HTARQlookup lookup(fixture.catalog);
    ASSERT_TRUE(lookup.SetCategory(0, true));
    ASSERT_TRUE(lookup.SetMake(0, false));
    ASSERT_TRUE(lookup.SetModel(0));
    ASSERT_TRUE(lookup.LoadYears());
    const int wagonSlot = lookup.years().index;
    EXPECT_EQ(fixture.catalog.SectionTextUses(wagonSlot), 1);

    // The group is the same and only the lift flag changes, yet this counts as a new choice: it
    // drops the model and gives back the use of Wagon's text.
    ASSERT_TRUE(lookup.SetCategory(0, false));
    EXPECT_EQ(fixture.catalog.SectionTextUses(wagonSlot), 0);
    EXPECT_EQ(lookup.listingText(), nullptr);
    EXPECT_EQ(lookup.years().index, -1);
}

// A model whose ride-control text is `text`, looked up as far as LoadYears.
struct SingleModel {
    explicit SingleModel(const std::string& text)
        : fixture({{"Passenger Cars", 0, {{"Make", {{"Model", {text, "", ""}}}}}}}),
          lookup(fixture.catalog) {
        // Each step needs the one before it, and && stops at the first that fails. The messages of
        // `fixture` may then help to tell why `loaded` is false.
        loaded = fixture.loaded && lookup.SetCategory(0, false) && lookup.SetMake(0, false) &&
                 lookup.SetModel(0) && lookup.LoadYears();
    }

    // A refused choice gives a marker instead of an empty list, so a comparison can tell it from
    // years without listings.
    std::vector<std::string> Descriptions(int years) {
        std::vector<std::string> descriptions;
        if (!lookup.SetYears(years))
            return {"(failed)"};
        for (const ChosenListing& listing : lookup.chosenListings())
            descriptions.push_back(listing.description);
        return descriptions;
    }

    // Declared before `lookup`, which is built on its catalogue and must be destroyed first, since
    // a session gives back its text use when it ends.
    LoadedCatalog fixture;
    HTARQlookup lookup;
    bool loaded = false;
};

TEST(LookupListingText, ReadsDescriptionsThroughTheReader) {
    struct Case {
        const char* text;
        std::vector<std::string> descriptions;
    };
    const Case cases[] = {
        {"<listing dates=\"2001\" d=\"Sport &amp; Touring\">\n</listing>\n", {"Sport & Touring"}},
        {"<listing dates='2001' d='It is \"GT\"'>\n</listing>\n", {"It is \"GT\""}},
        {"<listing dates=\"2001\" extra=\"Front\" d=\"Sport\">\n</listing>\n", {"?????"}},
        {"<listing dates=\"2001\">\n</listing>\n", {"?????"}},
        {"<listing dates=\"2001\" d=", {"?????"}},
        {"<listing dates=\"2001\" d=\"\">\n</listing>\n", {""}},
    };
    for (const Case& c : cases) {
        SingleModel model(c.text);
        ASSERT_TRUE(model.loaded) << c.text << model.fixture.messages();
        EXPECT_EQ(model.Descriptions(0), c.descriptions) << c.text;
    }
}

TEST(LookupListingText, UnparsableDatesJoinTheUndatedRange) {
    // There is no month 13, so B counts as undated like C, and the two share the entry "--" behind
    // the dated one.
    SingleModel model(ListingElement("1999-2001", "A", "") + ListingElement("13/1998", "B", "") +
                      ListingElement("", "C", ""));
    ASSERT_TRUE(model.loaded);
    EXPECT_EQ(NamesOf(model.lookup.years()), (Names{"1999-01", "--"}));
    EXPECT_EQ(model.Descriptions(1), (std::vector<std::string>{"B", "C"}));
}

TEST(LookupListingText, ListingsMustStartWithListingDates) {
    // Two blanks before "dates": not a listing element the lookup knows.
    SingleModel model("<listing  dates=\"1999\" d=\"A\">\n</listing>\n");
    EXPECT_FALSE(model.loaded);
    // The text is not kept after the failure, so a second attempt fails again.
    EXPECT_EQ(model.lookup.listingText(), nullptr);
    EXPECT_FALSE(model.lookup.LoadYears());
    // The slot remains chosen, but neither failed attempt leaves a use of its text behind.
    EXPECT_EQ(model.fixture.catalog.SectionTextUses(model.lookup.years().index), 0);

    // No quote follows the one that opens the dates, so the value never ends and loading fails.
    SingleModel unclosed("<listing dates=\"1999>\n</listing>\n");
    EXPECT_FALSE(unclosed.loaded);
}

TEST(LookupListingText, YearsThatNoListingOverlapsFail) {
    // "1995-98" is the years 1995 to 98: its range 0-98 overlaps no listing.
    SingleModel model(ListingElement("1995-98", "A", ""));
    ASSERT_TRUE(model.loaded);
    // The first year is padded to four digits, so year 0 reads 0000.
    EXPECT_EQ(NamesOf(model.lookup.years()), (Names{"0000-98"}));
    EXPECT_FALSE(model.lookup.SetYears(0));
    EXPECT_EQ(model.fixture.messages(), "HTARQlookup::SetYears error.\n");

    // A copy keeps the failed choice without reporting it a second time.
    const HTARQlookup copy(model.lookup);
    EXPECT_EQ(copy.years().chosen, 0);
    EXPECT_TRUE(copy.chosenListings().empty());
    EXPECT_EQ(model.fixture.messages(), "HTARQlookup::SetYears error.\n");
}

TEST_F(LookupTest, CopyTakesItsOwnListingText) {
    // Held by pointer so that the original can be destroyed while the copy lives on.
    auto original = std::make_unique<HTARQlookup>(CoupeSession());
    original->debugLevel = 2;
    ASSERT_TRUE(original->SetYears(1));
    ASSERT_TRUE(original->SetListing(0));
    const int slot = original->years().index;

    HTARQlookup copy(*original);
    EXPECT_EQ(fixture.catalog.SectionTextUses(slot), 2);
    EXPECT_EQ(copy.debugLevel, 2);
    EXPECT_EQ(NamesOf(copy.makes()), NamesOf(original->makes()));
    EXPECT_EQ(NamesOf(copy.models()), NamesOf(original->models()));
    EXPECT_EQ(NamesOf(copy.years()), NamesOf(original->years()));
    EXPECT_NE(copy.years().names[0], original->years().names[0]); // its own years text
    EXPECT_EQ(copy.years().chosen, 1);
    EXPECT_EQ(copy.chosenListing(), 0);
    EXPECT_EQ(copy.chosenListings()[0].description, "2WD+-Exc. Sport");

    // From here on the copy has to manage with its own use of the text and its own lists.
    original.reset();
    EXPECT_EQ(fixture.catalog.SectionTextUses(slot), 1);
    ASSERT_NE(copy.listingText(), nullptr);
    // 15 is the length of the tag start compared here.
    EXPECT_EQ(copy.listingText()->substr(copy.ListingStart(1), 15), "<listing dates=");

    // Assignment keeps one use per session as well, and the names stay valid.
    HTARQlookup other(fixture.catalog);
    other = copy;
    EXPECT_EQ(fixture.catalog.SectionTextUses(slot), 2);
    // Assigning an unused session gives back the use `copy` held, from 2 to 1, while `other` keeps
    // its own.
    copy = HTARQlookup(fixture.catalog);
    EXPECT_EQ(fixture.catalog.SectionTextUses(slot), 1);
    EXPECT_EQ(NamesOf(other.years()), (Names{"1999-03", "1995-98"}));
    EXPECT_EQ(other.chosenListing(), 0);
}

// Stops before LoadYears: SetModel already sets the slot in years().index but takes no use of the
// text, and copying must not take one either.
TEST_F(LookupTest, CopyWithoutListingTextKeepsTheChoices) {
    HTARQlookup lookup(fixture.catalog);
    ASSERT_TRUE(lookup.SetCategory(0, false));
    ASSERT_TRUE(lookup.SetMake(1, false));
    ASSERT_TRUE(lookup.SetModel(0));
    const HTARQlookup copy(lookup);
    EXPECT_EQ(copy.models().chosen, 0);
    EXPECT_EQ(copy.years().index, lookup.years().index);
    EXPECT_EQ(copy.listingText(), nullptr);
    EXPECT_EQ(fixture.catalog.SectionTextUses(lookup.years().index), 0);
}

} // namespace
} // namespace tarq
