/*
 * Checks the index helpers and the two walks over a catalogue's groups, makes and models against
 * one small tree. TreeSource describes the tree, BuildCatalogFile turns it into a file, and SetUp
 * loads that file before each fixture test, so the expected names, flags and visits follow from
 * TreeSource and change with it. The helpers step from node to node by integer index, while the
 * usage walk and the tree walk call back into a lambda or a visitor whose answer decides whether
 * they go on.
 */
#include "catalogue/catalog_builder.h"
#include "catalogue/vehicle_index.h"
#include "catalogue/vehicle_tree_walk.h"
#include "tests/catalogue/catalog_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace tarq {
namespace {

using testing::CatalogFixture;

const std::string kListing = "<listing dates=\"1999\">\n</listing>\n";

// Listing texts of a model by product group; "R", "S" and "L" mark which are present.
ModelSource Model(const std::string& name, const std::string& groups) {
    ModelSource model{name, {}};
    // The place of a letter in "RSL" is its product group's number: Model("Van", "RS") fills
    // listings 0 and 1 and leaves 2 empty. The order of the letters in `groups` does not matter.
    for (int g = 0; g < 3; ++g) {
        if (groups.find("RSL"[g]) != std::string::npos)
            model.listings[g] = kListing;
    }
    return model;
}

// Light trucks first, a second Light Trucks group later, passenger cars between: the walks
// must keep file order and take the first group of a number.
CatalogSource TreeSource() {
    CatalogSource source;
    source.header = testing::HeaderText(testing::ShockPartsList(""));
    source.groups = {
        {"Light Trucks",
         1,
         {{"Ridge", {Model("Pickup", "R"), Model("Hatch", "L")}},
          {"Steer", {Model("Only", "S")}},
          {"Ridge", {Model("Van", "RS")}}}},
        {"Passenger Cars", 0, {{"Alder", {Model("Coupe", "RSL")}}}},
        {"More Trucks", 1, {{"Late", {Model("Late", "R")}}}},
        {"Recreational Vehicles", 2, {}},
    };
    return source;
}

class VehicleIndexTest : public ::testing::Test {
protected:
    VehicleIndexTest() : fixture(BuildCatalogFile(TreeSource())) {}
    // Loading waits for SetUp because ASSERT_TRUE returns from the function it stands in, which a
    // constructor does not allow. When it fails, googletest skips the test body, so no test reads
    // a catalogue that did not load.
    void SetUp() override { ASSERT_TRUE(fixture.catalog.Load()) << fixture.messages(); }

    // Names the makes offered for a product group, in file order and with repeated names kept. The
    // group number must exist in the tree: the index from FindGroup is used without a test for
    // kNoIndex.
    std::vector<std::string> Makes(int groupNumber, int productGroup) const {
        std::vector<std::string> names;
        const Catalog& catalog = fixture.catalog;
        const int group = FindGroup(catalog, groupNumber);
        for (int make = FirstChild(group); make < EndOfChildren(catalog, group);
             make = NextMake(catalog, make)) {
            if (OffersMake(catalog, make, productGroup))
                names.push_back(NameOf(catalog, make));
        }
        return names;
    }

    CatalogFixture fixture;
};

TEST_F(VehicleIndexTest, FindsTheFirstGroupOfANumber) {
    const Catalog& catalog = fixture.catalog;
    // The result is an index, not a number: number 1 is found at index 0 because Light Trucks
    // comes first in the file. More Trucks has the same number and is not reached this way.
    EXPECT_EQ(FindGroup(catalog, 1), 0);
    EXPECT_STREQ(NameOf(catalog, FindGroup(catalog, 0)), "Passenger Cars");
    EXPECT_STREQ(NameOf(catalog, FindGroup(catalog, 2)), "Recreational Vehicles");
    EXPECT_EQ(FindGroup(catalog, 3), kNoIndex);
    EXPECT_EQ(FindGroup(catalog, 15), kNoIndex);

    const int trucks = FindGroup(catalog, 1);
    EXPECT_EQ(GroupNumber(catalog, trucks), 1);
    // The low bits hold the group number and the higher ones the product groups found anywhere
    // below it, here 1 + 0x700 = 0x701. No single make of Light Trucks has all three.
    EXPECT_EQ(Flags(catalog, trucks), 1 | 0x100 | 0x200 | 0x400);
    const int empty = FindGroup(catalog, 2);
    EXPECT_EQ(EndOfChildren(catalog, empty), FirstChild(empty));
    // This group is the last in the file, so the step past it lands on the size of the index,
    // which is where a loop over groups ends.
    EXPECT_EQ(NextGroup(catalog, empty), static_cast<int>(catalog.vindex().size()));
}

TEST_F(VehicleIndexTest, MakeListsTestTheRideControlBitForSteering) {
    using Names = std::vector<std::string>;
    // "Steer" has only steering-stabilizer listings: offered for none of the ride-control
    // and steering lists. The two "Ridge" makes stay two entries.
    EXPECT_EQ(Makes(1, kRideControl), (Names{"Ridge", "Ridge"}));
    EXPECT_EQ(Makes(1, kSteeringStabilizer), (Names{"Ridge", "Ridge"}));
    // Lift supports are tested by their own bit. Only the first Ridge has it, through Hatch; the
    // second has just Van with "RS".
    EXPECT_EQ(Makes(1, kLiftSupport), (Names{"Ridge"}));
    EXPECT_EQ(Makes(0, kSteeringStabilizer), (Names{"Alder"}));
}

TEST_F(VehicleIndexTest, ModelsHaveListingSlotsPerProductGroup) {
    const Catalog& catalog = fixture.catalog;
    const int trucks = FindGroup(catalog, 1);
    const int ridge = FirstChild(trucks);
    const int pickup = FirstChild(ridge);
    const int hatch = NextModel(pickup);
    EXPECT_STREQ(NameOf(catalog, pickup), "Pickup");
    EXPECT_STREQ(NameOf(catalog, hatch), "Hatch");
    EXPECT_EQ(NextModel(hatch), EndOfChildren(catalog, ridge));
    // A make's flags join those of its models: 0x100 from Pickup and 0x400 from Hatch. Bit 0x200
    // is absent, although the steering list above still offers this make.
    EXPECT_EQ(Flags(catalog, ridge), 0x100 | 0x400);

    const std::vector<std::tuple<int, int, bool>> listings = {
        {pickup, kRideControl, true},  {pickup, kSteeringStabilizer, false},
        {pickup, kLiftSupport, false}, {hatch, kRideControl, false},
        {hatch, kLiftSupport, true},
    };
    for (const auto& [model, g, expected] : listings) {
        EXPECT_EQ(HasListing(catalog, model, g), expected) << model << ' ' << g;
        // The slot is plain arithmetic and holds for an absent listing too: Pickup's lift-support
        // slot is its index + 2, while HasListing is false for it.
        EXPECT_EQ(ListingSlot(model, g), model + g);
    }

    // The slot's section text is the model's listing text of that product group.
    Catalog& reader = fixture.catalog;
    const std::string* text = reader.GetSectionText(ListingSlot(hatch, kLiftSupport));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, kListing);
    // The release names the same slot as the read and comes after the last use of `text`.
    reader.ReleaseSectionText(ListingSlot(hatch, kLiftSupport));
}

TEST_F(VehicleIndexTest, UsageWalkTakesEveryGroupInFileOrder) {
    const Catalog& catalog = fixture.catalog;
    const auto walk = [&catalog](int productGroup) {
        std::vector<std::string> visited;
        ForEachUsageModel(catalog, productGroup, [&](int group, int make, int model) {
            // Four letters are enough to tell the groups apart. "More" in the results shows that
            // this walk also enters a later group of a number already seen.
            visited.push_back(std::string(NameOf(catalog, group)).substr(0, 4) + "/" +
                              NameOf(catalog, make) + "/" + NameOf(catalog, model));
            return true;
        });
        return visited;
    };
    using Visits = std::vector<std::string>;
    EXPECT_EQ(walk(kRideControl), (Visits{"Ligh/Ridge/Pickup", "Ligh/Ridge/Van", "Pass/Alder/Coupe",
                                          "More/Late/Late"}));
    // Unlike the make list, the usage walk of steering stabilizers takes "Steer".
    EXPECT_EQ(walk(kSteeringStabilizer),
              (Visits{"Ligh/Steer/Only", "Ligh/Ridge/Van", "Pass/Alder/Coupe"}));
    EXPECT_EQ(walk(kLiftSupport), (Visits{"Ligh/Ridge/Hatch", "Pass/Alder/Coupe"}));

    int visits = 0;
    // The callback answers true at the first model and false at the second, so the walk ends there
    // and returns false with two of the four ride-control models visited.
    EXPECT_FALSE(
        ForEachUsageModel(catalog, kRideControl, [&](int, int, int) { return ++visits < 2; }));
    EXPECT_EQ(visits, 2);
}

// Records every node the walk offers as a line, and answers from the names it is told to skip
// or stop at.
struct RecordingWalk {
    const Catalog& catalog;
    std::string skip; // a group or make name whose children are passed over
    std::string stop; // a model name that ends the walk
    std::vector<std::string> visited;

    TreeStep Answer(int index) const {
        // The match is by name, so "Ridge" passes over the children of both makes called that,
        // while their sibling Steer is still entered.
        return NameOf(catalog, index) == skip ? TreeStep::kSkip : TreeStep::kEnter;
    }
    TreeStep Group(int group) {
        visited.push_back(NameOf(catalog, group));
        return Answer(group);
    }
    TreeStep Make(int, int make) {
        visited.push_back(std::string(" ") + NameOf(catalog, make));
        return Answer(make);
    }
    TreeStep Model(int, int, int model) {
        // The node is recorded before the answer is given, so the model that stops the walk is the
        // last line of the list. The leading spaces show the depth, from none for a group to three
        // for a listing text.
        visited.push_back(std::string("  ") + NameOf(catalog, model));
        return NameOf(catalog, model) == stop ? TreeStep::kStop : TreeStep::kEnter;
    }
    TreeStep ListingText(int, int, int, int productGroup) {
        visited.push_back(std::string("   ") + "RSL"[productGroup]);
        return TreeStep::kEnter;
    }
};

TEST_F(VehicleIndexTest, TreeWalkOffersEveryNodeInFileOrderAndHonoursItsAnswers) {
    using Visits = std::vector<std::string>;
    struct Case {
        const char* skip;
        const char* stop;
        bool finished;
        Visits visited;
    };
    const std::vector<Case> cases = {
        {"", "", true,
         Visits{"Light Trucks", " Ridge",         "  Pickup", "   R",
                "  Hatch",      "   L",           " Steer",   "  Only",
                "   S",         " Ridge",         "  Van",    "   R",
                "   S",         "Passenger Cars", " Alder",   "  Coupe",
                "   R",         "   S",           "   L",     "More Trucks",
                " Late",        "  Late",         "   R",     "Recreational Vehicles"}},
        {"Light Trucks", "", true,
         Visits{"Light Trucks", "Passenger Cars", " Alder", "  Coupe", "   R", "   S", "   L",
                "More Trucks", " Late", "  Late", "   R", "Recreational Vehicles"}},
        {"Ridge", "Coupe", false,
         Visits{"Light Trucks", " Ridge", " Steer", "  Only", "   S", " Ridge", "Passenger Cars",
                " Alder", "  Coupe"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("skip ") + c.skip + ", stop " + c.stop);
        RecordingWalk walk{fixture.catalog, c.skip, c.stop, {}};
        // Only a stop makes the walk return false. Skipping Light Trucks leaves out its makes and
        // still counts as finished.
        EXPECT_EQ(WalkVehicleTree(fixture.catalog, walk), c.finished);
        EXPECT_EQ(walk.visited, c.visited);
    }

    // A walk of one make's models: a visitor without a Model member enters every model.
    struct ListingTexts {
        int texts = 0;
        TreeStep ListingText(int, int, int, int) {
            ++texts;
            return TreeStep::kEnter;
        }
    } texts;
    // The second Ridge of Light Trucks, whose one model, Van, has two listing texts.
    const int secondRidge = NextMake(fixture.catalog, NextMake(fixture.catalog, FirstChild(0)));
    EXPECT_TRUE(WalkModels(fixture.catalog, 0, secondRidge, texts));
    EXPECT_EQ(texts.texts, 2);
}

TEST(ProductGroupFlag, IsOneBitPerProductGroup) {
    EXPECT_EQ(ProductGroupFlag(kRideControl), 0x100);
    EXPECT_EQ(ProductGroupFlag(kSteeringStabilizer), 0x200);
    EXPECT_EQ(ProductGroupFlag(kLiftSupport), 0x400);
    // Numbers outside 0 to 2 give no bit at all, so a flag test made with them matches nothing.
    EXPECT_EQ(ProductGroupFlag(3), 0);
    EXPECT_EQ(ProductGroupFlag(-1), 0);
}

} // namespace
} // namespace tarq
