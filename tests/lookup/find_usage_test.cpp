/*
 * Checks the search for the vehicle models that use a part, from the listing texts of small
 * catalogues to the usage rows. HTARQlookup::FindUsage fills the rows, and Describe turns them
 * into lines that can be compared; a failed search is also judged by the message it leaves in the
 * diagnostics. SweepAllParts gathers the rows of all parts in one pass per product group, through
 * one UsageCollector per part number, and has to agree with the separate searches. The last test
 * holds both to that on texts stitched at random.
 */
#include "catalogue/vehicle_index.h"
#include "catalogue/vehicle_tree_walk.h"
#include "lookup/htarq_lookup.h"
#include "lookup/part_elements.h"
#include "lookup/usage_collector.h"
#include "tests/lookup/fragment_texts_support.h"
#include "tests/lookup/lookup_fixture.h"

#include <array>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace tarq {
namespace {

using testing::Application;
using testing::ListingElement;
using testing::LoadedCatalog;
using Lines = std::vector<std::string>;

// The rows as readable lines: "= Group" for headings, "Make/Model CODES from-to" for entries.
Lines Describe(const Catalog& catalog, const UsageRows& rows) {
    Lines lines;
    // Names are stored as zero-terminated strings in one block, and an offset marks where a name
    // starts.
    const auto name = [&catalog](std::int32_t offset) {
        return std::string(catalog.names().data() + offset);
    };
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (IsHeadingRow(rows[row])) {
            // A heading row has no years of its own: its fromYear holds the offset of the group's
            // name.
            lines.push_back("= " + name(rows[row].fromYear));
            continue;
        }
        std::string line =
            name(MakeNameOffset(rows[row])) + "/" + name(ModelNameOffset(rows[row])) + " ";
        // A code of zero stands for no position and prints nothing. With both codes empty the two
        // spaces around them meet, as in "Steer/Only  1990-1990".
        for (std::int32_t code : {PositionCode(rows[row]), SecondPositionCode(rows[row])}) {
            if (code != 0)
                line += static_cast<char>(code);
        }
        // An entry takes two rows, the second holding its dates, and the increment inside steps
        // over that one. An entry that ends the rows without dates is printed without years
        // instead of reading past the end.
        if (row + 1 < rows.size()) {
            const ListingDates& years = rows[++row];
            line += " " + std::to_string(years.fromYear) + "-" + std::to_string(years.toYear);
            // Months of zero mean the listing gave years alone: "5/2001" prints "2001-2001 5/5",
            // while "1999-2003" prints no months.
            if (years.fromMonth != 0 || years.toMonth != 0)
                line += " " + std::to_string(years.fromMonth) + "/" + std::to_string(years.toMonth);
        }
        lines.push_back(line);
    }
    return lines;
}

// The three strings of a model are its listing texts by product group, with ride control first and
// steering stabilizers second; an empty string means no listings in that group. Coupe and Sedan
// differ in that the newer Sedan listing has 1234 at the rear as well, and Wagon carries 1234A to
// test numbers that merely begin alike.
std::vector<GroupSource> UsageTree() {
    const std::string front = Application("FRONT", "", {"1234"});
    return {
        {"Passenger Cars",
         0,
         {{"Alder",
           {{"Coupe",
             {ListingElement("1999-2003", "A", front) + ListingElement("1995-1998", "B", front), "",
              ""}},
            {"Sedan",
             {ListingElement("1999-2003", "A", front + Application("REAR", "", {"555", "1234"})) +
                  ListingElement("1995-1998", "B", front),
              "", ""}},
            {"Wagon", {ListingElement("2001", "A", Application("FRONT", "", {"1234A"})), "", ""}},
            {"Hatch",
             {"", "",
              ListingElement("1997-2001", "A",
                             "<a u=\"Lift\">\n<p mg=\"4321\" loc=\"HOOD\"/>\n")}}}},
          {"Birch",
           {{"Base",
             {ListingElement("5/2001", "A",
                             Application("REAR", "LEFT", {"1234"}) +
                                 Application("REAR", "RIGHT", {"1234"})),
              ListingElement("2001", "S", "<a u=\"S\">\n<p mg=\"7001\" loc=\"L\"/>\n"), ""}}}},
          {"Steer", {{"Only", {"", ListingElement("1990", "S", "<a>\n<p mg=\"7001\"/>\n"), ""}}}}}},
        {"Light Trucks",
         1,
         {{"Ridge", {{"Pickup", {ListingElement("2001-2004", "A", front), "", ""}}}}}},
    };
}

class FindUsageTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a loaded
    // catalogue.
    void SetUp() override { ASSERT_TRUE(fixture.loaded) << fixture.messages(); }

    // Searches with a fresh lookup, so rows of an earlier search cannot slip into the result. The
    // return value is checked here as well, against expected.
    Lines Usage(const char* partNumber, bool expected = true) {
        HTARQlookup usage(fixture.catalog);
        EXPECT_EQ(usage.FindUsage(fixture.PartNumbered(partNumber)), expected) << partNumber;
        return Describe(fixture.catalog, usage.listings());
    }

    LoadedCatalog fixture{UsageTree()};
};

TEST_F(FindUsageTest, CombinesTheUsesOfEachModel) {
    // Coupe has 1234 at the front in 1995-1998 and 1999-2003, which join into one entry for
    // 1995-2003. Sedan's newer listing has it at both ends, code B, so its two periods stay apart.
    // In Birch/Base the rear left and rear right uses become a single R.
    EXPECT_EQ(Usage("1234"),
              (Lines{"= Passenger Cars", "Alder/Coupe F 1995-2003", "Alder/Sedan B 1999-2003",
                     "Alder/Sedan F 1995-1998", "Birch/Base R 2001-2001 5/5", "= Light Trucks",
                     "Ridge/Pickup F 2001-2004"}));
    // The closing quote is part of the needle: 1234 does not match 1234A.
    EXPECT_EQ(Usage("1234A"), (Lines{"= Passenger Cars", "Alder/Wagon F 2001-2001"}));
    EXPECT_EQ(fixture.messages(), "");
}

TEST_F(FindUsageTest, SearchesTheListingsOfThePartsProductGroup) {
    // The third listing text is searched for this part, and its HOOD location is written with two
    // codes, H and O.
    EXPECT_EQ(Usage("4321"), (Lines{"= Passenger Cars", "Alder/Hatch HO 1997-2001"}));
    // Steering stabilizers walk the makes with steering listings, "Steer" among them; a part
    // element without loc leaves the codes empty.
    EXPECT_EQ(Usage("7001"),
              (Lines{"= Passenger Cars", "Birch/Base L 2001-2001", "Steer/Only  1990-1990"}));
    EXPECT_EQ(Usage("555"), (Lines{"= Passenger Cars", "Alder/Sedan R 1999-2003"}));
}

TEST_F(FindUsageTest, ClearsEarlierRowsAndFindsNothingForUnusedParts) {
    HTARQlookup usage(fixture.catalog);
    ASSERT_TRUE(usage.FindUsage(fixture.PartNumbered("1234")));
    // The copy keeps everything of 1234 but its number, and no listing text contains 9999. Finding
    // nothing still counts as success: the search returns true, and the rows left by the search
    // for 1234 on the same lookup have to be gone.
    Part unused = fixture.PartNumbered("1234");
    unused.MG = "9999";
    EXPECT_TRUE(usage.FindUsage(unused));
    EXPECT_TRUE(usage.listings().empty());

    // Every text read was released again.
    for (int slot = 1; slot < static_cast<int>(fixture.catalog.vindex().size()); ++slot)
        EXPECT_EQ(fixture.catalog.SectionTextUses(slot), 0) << slot;
}

// The usage of part 1234 in a catalogue whose only model has `text` as its ride-control
// listing text.
struct OneText {
    explicit OneText(const std::string& text, const char* partNumber = "1234")
        : fixture({{"Passenger Cars", 0, {{"Make", {{"Model", {text, "", ""}}}}}}}),
          usage(fixture.catalog) {
        // found is false both when the catalogue did not load and when the search failed, so tests
        // that expect a failure assert fixture.loaded first.
        found = fixture.loaded && usage.FindUsage(fixture.PartNumbered(partNumber));
    }
    // Members are initialised in the order of their declaration, so fixture has to stay ahead of
    // usage, which is constructed from its catalogue.
    LoadedCatalog fixture;
    HTARQlookup usage;
    bool found = false;
};

TEST(FindUsageMessages, EndTheSearchWithOneMessage) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // The line feed at the end is needed: the case without one stops with a message of its own.
    const std::string part = "<p mg=\"1234\"/>\n";
    // The dates have to follow directly after "<listing ", have a valid month and end with a
    // quote. The a tag has to stand between the listing tag and the part, so one from an earlier
    // listing does not count.
    const Case cases[] = {
        {"no listing", "<a loc=\"FRONT\">\n" + part, "FindUsage missing listing"},
        {"attribute before dates", "<listing d=\"x\" dates=\"2001\">\n<a loc=\"FRONT\">\n" + part,
         "FindUsage missing date"},
        {"unparsable dates", "<listing dates=\"13/2001\">\n<a loc=\"FRONT\">\n" + part,
         "FindUsage missing date"},
        {"unclosed dates", "<listing dates=\"2001>\n<a loc=\"FRONT\">\n" + part,
         "FindUsage missing date"},
        {"no a tag", "<listing dates=\"2001\">\n" + part, "FindUsage missing \"a\" tag"},
        {"a tag of an earlier listing",
         ListingElement("2002", "x", Application("FRONT", "", {"555"})) +
             "<listing dates=\"2001\">\n" + part,
         "FindUsage missing \"a\" tag"},
        {"no line feed", "<listing dates=\"2001\">\n<a loc=\"FRONT\">\n<p mg=\"1234\"/>",
         "NumListingLoc missing newline"},
        {"unknown end", ListingElement("2001", "x", Application("SIDE", "", {"1234"})),
         "NumListingLoc unknown location"},
        {"front left and rear right",
         ListingElement("2001", "x",
                        Application("FRONT", "LEFT", {"1234"}) +
                            Application("REAR", "RIGHT", {"1234"})),
         "NumListCombine usage confusion"},
    };
    for (const Case& c : cases) {
        OneText search(c.text);
        ASSERT_TRUE(search.fixture.loaded) << c.name;
        EXPECT_FALSE(search.found) << c.name;
        // The whole diagnostics text is compared, so a second message would fail the case too.
        EXPECT_EQ(search.fixture.messages(), std::string("HTARQlookup::") + c.message + ".\n")
            << c.name;
    }
}

TEST(FindUsageMessages, RowsFoundBeforeTheFaultStay) {
    // The second listing has no a tag of its own, and the one in the 2003 listing must not stand
    // in for it.
    OneText search(ListingElement("2003", "x", Application("FRONT", "", {"1234"})) +
                   "<listing dates=\"2001\">\n<p mg=\"1234\"/>\n");
    EXPECT_FALSE(search.found);
    // The second hit's entry and its dates were read before the "a" tag was missed.
    EXPECT_EQ(Describe(search.fixture.catalog, search.usage.listings()),
              (Lines{"= Passenger Cars", "Make/Model F 2003-2003", "Make/Model  2001-2001"}));
}

TEST(FindUsageMessages, GenericPartElementsAreNeverFound) {
    // The number is the one searched for, but it stands in a gen attribute, and the search looks
    // for mg. The result is a success without rows.
    OneText search(ListingElement("2001", "x", "<a loc=\"FRONT\">\n<p gen=\"1234\"/>\n"));
    EXPECT_TRUE(search.found);
    EXPECT_TRUE(search.usage.listings().empty());
}

TEST(FindUsageMessages, AnUnreadableListingTextEndsTheSearch) {
    std::string bytes = testing::LookupCatalogBytes(
        {{"Passenger Cars",
          0,
          {{"Make",
            {{"First", {ListingElement("2001", "x", Application("FRONT", "", {"1234"})), "", ""}},
             {"Last",
              {ListingElement("2002", "x", Application("FRONT", "", {"1234"})), "", ""}}}}}}});
    // The catalogue still loads after the cut, as asserted below; the damage comes to light when
    // the search reads the text of the model Last.
    bytes.resize(bytes.size() - 10); // the last listing text is cut short
    LoadedCatalog fixture(LoadedCatalog::FileBytes{bytes});
    ASSERT_TRUE(fixture.loaded) << fixture.messages();
    HTARQlookup usage(fixture.catalog);
    EXPECT_FALSE(usage.FindUsage(fixture.PartNumbered("1234")));
    // Searching backwards from position 0 tests whether the message starts with these words; the
    // rest of it is left open.
    EXPECT_EQ(fixture.messages().rfind("Error reading ", 0), 0u) << fixture.messages();
    // The row of First was complete before the read failed, so it stays.
    EXPECT_EQ(Describe(fixture.catalog, usage.listings()),
              (Lines{"= Passenger Cars", "Make/First F 2001-2001"}));
}

// One pass over all listing texts for all parts, as a catalogue check does it.
std::map<std::string, UsageRows> SweepAllParts(Catalog& catalog, std::ostream& diagnostics) {
    // The collectors write into these rows by reference. A std::map keeps its elements in place
    // while others are added, so the references stay valid as more parts are entered.
    std::map<std::string, UsageRows> rows;
    for (int productGroup = 0; productGroup < 3; ++productGroup) {
        // The transparent comparison lets the sweep look up a string_view without making a string
        // for each part element.
        std::map<std::string, UsageCollector, std::less<>> collectors;
        for (const Part& part : catalog.partsList()) {
            // Each part is collected in the pass of its own product group, and parts without a
            // number are left out altogether.
            if (UsageProductGroup(part) != productGroup || part.MG.empty())
                continue;
            // Builds the collector in place from its arguments, without a temporary to copy or
            // move. Writing rows[part.MG] also creates the entry, so a part that is used nowhere
            // still ends up with an empty list.
            collectors.emplace(std::piecewise_construct, std::forward_as_tuple(part.MG),
                               std::forward_as_tuple(rows[part.MG], diagnostics,
                                                     ProductGroupFlag(productGroup),
                                                     UsageNeedle(part).size()));
        }
        ForEachUsageModel(catalog, productGroup, [&](int group, int make, int model) {
            const int slot = ListingSlot(model, productGroup);
            const std::string* text = catalog.GetSectionText(slot);
            if (text == nullptr)
                return false;
            // Worked out once per text and shared by the hits of all parts in it.
            const UsageModel usage = DescribeUsageModel(catalog, group, make, model, *text);
            ForEachPartElement(*text, [&](std::string_view partNumber, std::size_t hit) {
                // Numbers without a collector, such as those of another product group, are passed
                // over.
                const auto collector = collectors.find(partNumber);
                if (collector != collectors.end())
                    collector->second.AddHit(usage, hit);
            });
            // Balances the successful GetSectionText above, and comes after the last use of the
            // text.
            catalog.ReleaseSectionText(slot);
            return true;
        });
        // EndModel is called once per collector, after the walk and not after each model. A
        // collector therefore has to notice a change of model from the usage passed to AddHit, and
        // this call closes the last one.
        for (auto& [partNumber, collector] : collectors)
            collector.EndModel();
    }
    return rows;
}

TEST_F(FindUsageTest, OneSweepGivesTheRowsOfEveryPartsSearch) {
    std::ostringstream sweepMessages;
    const std::map<std::string, UsageRows> swept = SweepAllParts(fixture.catalog, sweepMessages);
    // Equal sizes mean that every part has an entry, used or not, so the at() calls below find
    // each number.
    ASSERT_EQ(swept.size(), fixture.catalog.partsList().size());
    for (const Part& part : fixture.catalog.partsList()) {
        HTARQlookup usage(fixture.catalog);
        EXPECT_TRUE(usage.FindUsage(part));
        EXPECT_EQ(Describe(fixture.catalog, swept.at(part.MG)),
                  Describe(fixture.catalog, usage.listings()))
            << part.MG;
    }
    EXPECT_EQ(sweepMessages.str(), "");
}

TEST(FindUsageSweep, StopsAPartAtItsFirstFaultLikeTheSearch) {
    // Part 1234 is met in all three listings and stops at the second, which has no a tag, so its
    // 1999 use is not recorded. Part 555 occurs in the 1999 listing alone and has to be found
    // there: a fault ends the collecting for the part concerned, not the sweep.
    const std::string text = ListingElement("2003", "x", Application("FRONT", "", {"1234"})) +
                             "<listing dates=\"2001\">\n<p mg=\"1234\"/>\n" +
                             ListingElement("1999", "x", Application("FRONT", "", {"1234", "555"}));
    OneText search(text);
    ASSERT_FALSE(search.found);
    std::ostringstream sweepMessages;
    const auto swept = SweepAllParts(search.fixture.catalog, sweepMessages);
    EXPECT_EQ(Describe(search.fixture.catalog, swept.at("1234")),
              Describe(search.fixture.catalog, search.usage.listings()));
    // One message in all, although 1234 occurs once more after its fault.
    EXPECT_EQ(sweepMessages.str(), "HTARQlookup::FindUsage missing \"a\" tag.\n");
    EXPECT_EQ(Describe(search.fixture.catalog, swept.at("555")),
              (Lines{"= Passenger Cars", "Make/Model F 1999-1999"}));
}

// Listing texts stitched from the fragments the search looks for, in random order: whatever
// the text, a search either succeeds silently or fails with exactly one message, and the
// sweep gives the same rows.
TEST(FindUsageRobustness, AnyTextGivesOneMessageOrNoneAndTheSweepAgrees) {
    // Besides well-formed pieces there are near misses, such as single quotes, month 13, an
    // unknown side and tags left open, so that the search stops at different stages.
    const char* const fragments[] = {"<listing dates=\"",
                                     "<listing ",
                                     "dates=",
                                     "1999-2003",
                                     "3/1995-6/1998",
                                     "13/1998",
                                     "\"",
                                     "'",
                                     " d=\"x\">",
                                     "\n",
                                     "<a ",
                                     "<a u=\"u\"",
                                     " loc=\"FRONT\"",
                                     " loc=\"REAR\"",
                                     " loc='REAR'",
                                     " loc=\"HOOD\"",
                                     " side=\"LEFT\"",
                                     " side=\"RIGHT\"",
                                     " side=\"UP\"",
                                     "<p mg=\"1234\"",
                                     "<p mg=\"1234\"/>\n",
                                     "<p mg=\"555\"",
                                     "/>",
                                     "</a>\n",
                                     "</listing>\n",
                                     ">"};
    testing::FragmentTexts random(fragments, 40, 20041);
    int failures = 0;
    for (int round = 0; round < 300; ++round) {
        const std::array<std::string, 2> texts = random.NextPair();
        LoadedCatalog fixture(testing::TwoModelGroups(texts));
        ASSERT_TRUE(fixture.loaded) << fixture.messages();
        for (const char* partNumber : {"1234", "555"}) {
            // Drops what the previous part left behind, since the messages are counted for each
            // search.
            fixture.diagnostics.str("");
            HTARQlookup usage(fixture.catalog);
            const bool found = usage.FindUsage(fixture.PartNumbered(partNumber));
            const std::string message = fixture.messages();
            failures += found ? 0 : 1;
            // Each message ends with a line feed, so counting these counts the messages: none
            // after a success, one after a failure.
            EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), found ? 0 : 1)
                << texts[0] << "\n----\n"
                << texts[1];
            // On success the message is empty and the prefix is not found, which gives npos; on
            // failure it has to stand at position 0.
            EXPECT_EQ(message.rfind("HTARQlookup::", 0), found ? std::string::npos : 0u);

            // The sweep writes to a stream of its own, which keeps its messages out of the
            // fixture's diagnostics.
            std::ostringstream sweepMessages;
            const auto swept = SweepAllParts(fixture.catalog, sweepMessages);
            EXPECT_EQ(Describe(fixture.catalog, swept.at(partNumber)),
                      Describe(fixture.catalog, usage.listings()))
                << texts[0] << "\n----\n"
                << texts[1];
        }

        // The lookup reads the same texts without trouble.
        fixture.diagnostics.str("");
        HTARQlookup lookup(fixture.catalog);
        // The category and the make must always be there, whatever the texts hold.
        ASSERT_TRUE(lookup.SetCategory(0, false));
        ASSERT_TRUE(lookup.SetMake(0, false));
        // Random texts may leave no model to choose or no years to load; that is no failure, and
        // the round ends here.
        if (lookup.models().names.empty() || !lookup.SetModel(0) || !lookup.LoadYears())
            continue;
        // The results of SetYears are not checked: the point is to run each year range through the
        // lookup.
        for (int years = 0; years < static_cast<int>(lookup.yearRanges().size()); ++years)
            lookup.SetYears(years);
    }
    // The fragments are chosen so that both outcomes are common.
    EXPECT_GT(failures, 50);
    // 300 rounds with two parts make 600 searches, so fewer than 550 failures means more than 50
    // successes.
    EXPECT_LT(failures, 550);
}

} // namespace
} // namespace tarq
