// The usage sweep, one pass over the listing texts serving every part at once, must give each
// part exactly what its own FindUsage gives: the same rows, the same result and the same
// message.
#include "catalogue/catalog_readers.h"
#include "catalogue/text_char_source.h"
#include "lookup/htarq_lookup.h"
#include "lookup/usage_sweep.h"
#include "tests/lookup/fragment_texts_support.h"
#include "tests/lookup/lookup_fixture.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace tarq {
namespace {

using testing::Application;
using testing::ListingElement;
using testing::LoadedCatalog;

// What one part's search gave.
struct SearchResult {
    bool found = true;
    std::string message;
    UsageRows rows;
};

// The rows as "field1,field2,field3,field4" lines, readable when a comparison fails.
std::vector<std::string> RowTexts(const UsageRows& rows) {
    std::vector<std::string> texts;
    for (const ListingDates& row : rows) {
        texts.push_back(std::to_string(row.fromYear) + "," + std::to_string(row.toYear) + "," +
                        std::to_string(row.fromMonth) + "," + std::to_string(row.toMonth));
    }
    return texts;
}

SearchResult SearchAlone(LoadedCatalog& fixture, const Part& part) {
    fixture.diagnostics.str("");
    HTARQlookup usage(fixture.catalog);
    SearchResult result;
    result.found = usage.FindUsage(part);
    result.message = fixture.messages();
    result.rows = usage.listings();
    return result;
}

// Sweeps every part of the catalogue, those without a bar code too, with one reader and with
// several, and compares each part's share with its own search. A sweep that drops the rows
// gives the same results and no rows. The one reader also sweeps with windows of one hit and
// of three, so that the hits of a part come in several windows, a window ending in mid-model
// or right after a part's fault.
void ExpectSweepMatchesEachSearch(LoadedCatalog& fixture, const std::string& context = "") {
    std::vector<const Part*> parts;
    for (const Part& part : fixture.catalog.partsList())
        parts.push_back(&part);
    struct Way {
        int readerCount;
        std::size_t hitsPerWindow; // of the one reader
    };
    const Way ways[] = {{1, kUsageHitsPerWindow}, {1, 1}, {1, 3}, {2, 0}, {3, 0}};
    for (const UsageSweepRows keep : {UsageSweepRows::kKeep, UsageSweepRows::kDrop}) {
        const bool kept = keep == UsageSweepRows::kKeep;
        const std::string mode = kept ? " (rows kept)" : " (rows dropped)";
        // One reader, and several on threads of their own sharing the parts out.
        for (const Way& way : ways) {
            const int readerCount = way.readerCount;
            const std::string readers =
                " (" + std::to_string(readerCount) + " readers" +
                (readerCount == 1 ? ", window " + std::to_string(way.hitsPerWindow) : "") + ")";
            CatalogReaders shared(fixture.catalog, readerCount, [&fixture] {
                return std::make_unique<TextCharSource>(fixture.bytes);
            });
            fixture.diagnostics.str("");
            const std::vector<PartUsage> swept =
                readerCount == 1 ? SweepUsage(shared[0], parts, keep, way.hitsPerWindow)
                                 : SweepUsage(shared, parts, keep);
            ASSERT_EQ(swept.size(), parts.size());
            EXPECT_EQ(fixture.messages(), "") << "each message belongs to its part" << mode;
            for (std::size_t k = 0; k < swept.size(); ++k) {
                const PartUsage& sweep = swept[k];
                ASSERT_EQ(sweep.part, parts[k]) << "in the order given" << readers;
                const SearchResult alone = SearchAlone(fixture, *sweep.part);
                EXPECT_EQ(sweep.found, alone.found) << sweep.part->MG << mode << readers << context;
                EXPECT_EQ(sweep.diagnostic + (alone.found ? "" : "\n"), alone.message)
                    << sweep.part->MG << mode << readers << context;
                EXPECT_EQ(RowTexts(sweep.rows), kept ? RowTexts(alone.rows) : RowTexts({}))
                    << sweep.part->MG << mode << readers << context;
            }
        }
    }
}

// Ride-control parts 1234 and its prefix-sharing neighbour 1234A interleave in several
// listings per model, with tags right next to the part elements; 1234A fails in the second
// model ("a" tag of an earlier listing) and 555 in the last (part element before any listing),
// while the others go on. Lift supports and steering stabilizers have texts of their own.
std::vector<GroupSource> TrickyTree() {
    const std::string coupe =
        ListingElement("1999-2003", "A",
                       Application("FRONT", "", {"1234", "1234A", "1234"}) +
                           Application("REAR", "", {"1234A", "555", "1234", "9999"})) +
        ListingElement("1995-1998", "B",
                       Application("FRONT", "", {"1234A"}) +
                           Application("REAR", "LEFT", {"1234"})) +
        ListingElement("1990-1994", "C",
                       Application("FRONT", "LEFT", {"1234", "1234A"}) +
                           Application("FRONT", "RIGHT", {"1234A", "1234"}));
    const std::string sedan =
        // The `a` start tag on the listing's own line, and the part on the `a` tag's line.
        "<listing dates=\"2004\" d=\"A\"><a u=\"Unit\" loc=\"REAR\">\n"
        "<p mg=\"1234\" loc=\"FRONT\"/>\n</a>\n"
        "<a u=\"Unit\" loc=\"FRONT\"><p mg=\"1234A\"/>\n</a>\n</listing>\n"
        // A listing whose parts stand in no `a` element of its own.
        "<listing dates=\"2003\" d=\"B\">\n<p mg=\"1234A\"/>\n</listing>\n" +
        ListingElement("2000-2002", "C", Application("FRONT", "", {"1234", "1234A"}));
    const std::string lift =
        ListingElement("2001-2003", "A", "<a u=\"Lift\">\n<p mg=\"4321\" loc=\"HOOD\"/>\n</a>\n") +
        ListingElement("1998-2000", "B", "<a u=\"Lift\">\n<p mg=\"4321\" loc=\"HATCH\"/>\n</a>\n");
    const std::string steering =
        ListingElement("2002", "S", "<a u=\"S\">\n<p mg=\"7001\" loc=\"L\"/>\n</a>\n");
    return {
        {"Passenger Cars",
         0,
         {{"Alder", {{"Coupe", {coupe, steering, lift}}, {"Sedan", {sedan, "", lift}}}},
          {"Birch",
           {{"Base",
             {ListingElement("5/2001", "A",
                             Application("REAR", "LEFT", {"1234", "1234A"}) +
                                 Application("REAR", "RIGHT", {"1234A", "1234"})),
              steering, ""}}}}}},
        {"Light Trucks",
         1,
         {{"Ridge",
           {{"Pickup",
             {"<p mg=\"555\"/>\n" +
                  ListingElement("2001-2004", "A", Application("FRONT", "", {"1234A", "1234"})),
              "", lift}}}}}},
    };
}

TEST(UsageSweep, GivesEveryPartTheRowsAndMessageOfItsOwnSearch) {
    LoadedCatalog fixture(TrickyTree());
    ASSERT_TRUE(fixture.loaded) << fixture.messages();
    ExpectSweepMatchesEachSearch(fixture);

    // The fixture reaches what it is meant to: full searches, and faults in mid-walk.
    EXPECT_TRUE(SearchAlone(fixture, fixture.PartNumbered("1234")).found);
    EXPECT_GT(SearchAlone(fixture, fixture.PartNumbered("1234")).rows.size(), 8u);
    EXPECT_EQ(SearchAlone(fixture, fixture.PartNumbered("1234A")).message,
              "HTARQlookup::FindUsage missing \"a\" tag.\n");
    EXPECT_EQ(SearchAlone(fixture, fixture.PartNumbered("555")).message,
              "HTARQlookup::FindUsage missing listing.\n");
    EXPECT_GT(SearchAlone(fixture, fixture.PartNumbered("4321")).rows.size(), 2u);
}

// The last ride-control text cannot be read: every search of that product group stops there
// with the catalogue's message, after the rows and faults of the models before it, while
// the other product groups are searched whole.
TEST(UsageSweep, StopsEverySearchOfTheProductGroupAtAnUnreadableText) {
    const std::string lift =
        ListingElement("2001", "L", "<a u=\"Lift\">\n<p mg=\"4321\" loc=\"HOOD\"/>\n</a>\n");
    std::string bytes = testing::LookupCatalogBytes(
        {{"Passenger Cars",
          0,
          {{"Make",
            {{"First",
              {ListingElement("2001", "x",
                              Application("FRONT", "", {"1234"}) +
                                  "<p mg=\"1234A\" loc=\"UP\"/>\n"),
               "", lift}},
             {"Second", {ListingElement("2002", "y", Application("REAR", "", {"1234"})), "", ""}},
             {"Last",
              {ListingElement("2003", "z", Application("FRONT", "", {"1234", "1234A"})), "",
               ""}}}}}}});
    bytes.resize(bytes.size() - 10); // the last listing text is cut short
    LoadedCatalog fixture(LoadedCatalog::FileBytes{bytes});
    ASSERT_TRUE(fixture.loaded) << fixture.messages();
    ExpectSweepMatchesEachSearch(fixture);

    const SearchResult shock = SearchAlone(fixture, fixture.PartNumbered("1234"));
    EXPECT_EQ(shock.message.rfind("Error reading ", 0), 0u) << shock.message;
    EXPECT_EQ(shock.rows.size(), 5u) << "a heading and the entries of two models";
    EXPECT_EQ(SearchAlone(fixture, fixture.PartNumbered("1234A")).message,
              "HTARQlookup::NumListingLoc unknown location.\n");
    EXPECT_TRUE(SearchAlone(fixture, fixture.PartNumbered("4321")).found);
}

// Texts stitched from the fragments the search looks for, holding three ride-control parts
// whose hits interleave: whatever the text, each part's share of the sweep is its own search.
TEST(UsageSweep, AgreesWithEachSearchOverRandomTexts) {
    const char* const fragments[] = {"<listing dates=\"",
                                     "<listing ",
                                     "dates=",
                                     "1999-2003",
                                     "2001",
                                     "13/1998",
                                     "\"",
                                     " d=\"x\">",
                                     "\n",
                                     "<a ",
                                     "<a u=\"u\"",
                                     " loc=\"FRONT\"",
                                     " loc=\"REAR\"",
                                     " side=\"LEFT\"",
                                     " side=\"RIGHT\"",
                                     "<p mg=\"1234\"/>\n",
                                     "<p mg=\"1234A\"/>\n",
                                     "<p mg=\"555\"",
                                     "<p mg=\"1234",
                                     "/>",
                                     "</a>\n",
                                     "</listing>\n",
                                     ">"};
    testing::FragmentTexts random(fragments, 60, 7211);
    for (int round = 0; round < 200; ++round) {
        const std::array<std::string, 2> texts = random.NextPair();
        LoadedCatalog fixture(testing::TwoModelGroups(texts));
        ASSERT_TRUE(fixture.loaded) << fixture.messages();
        ExpectSweepMatchesEachSearch(fixture, "\n" + texts[0] + "\n----\n" + texts[1]);
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace
} // namespace tarq
