/*
 * Runs the list command over a small handwritten catalogue and compares output, error text and
 * exit status: 0 for a printed list, 1 for a step that fails or a file that cannot be used, 2 for
 * rejected arguments. ListSource describes the catalogue and ListTest hands it to its base
 * fixture. A test that needs another catalogue edits a fresh copy and writes it with WriteCatalog
 * before it calls List.
 */
#include "tests/cli/catalog_file_support.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace tarq::cli::testing {
namespace {

// Holds the one part, 1234, that the listings below refer to.
constexpr const char* kHeader =
    "<catalog catalog=\"Test\">\n"
    "<parts_list>\n"
    "<line PD=\"shock\" BL=\"LUMIVAL[[(REG)]] PASSENGER CAR SHOCK ABSORBERS\">\n"
    "<part MG=\"1234\" BC=\"01234567890\" cents=\"2999\"/>\n"
    "</line>\n"
    "</parts_list>\n"
    "<footnotes>\n</footnotes>\n";

// The second listing carries months, which the list of years drops (1995-98) and the line of the
// listing itself shows (Mar 95-Jun 98). Its "+-" is expected to come out as " -- ".
constexpr const char* kCoupeRide = "<listing dates=\"1999-2003\" d=\"Base\">\n"
                                   "<a loc=\"FRONT\">\n<p mg=\"1234\"/>\n</a>\n</listing>\n"
                                   "<listing dates=\"3/1995-6/1998\" d=\"2WD+-Exc. Sport\">\n"
                                   "<a loc=\"FRONT\">\n<p mg=\"1234\"/>\n</a>\n</listing>\n";

// HOOD stands here twice to show that a repeat is left out, and TRUNK is given on the part instead
// of the block, so the expected line reads HOOD TAILGATE TRUNK.
constexpr const char* kWagonLift = "<listing dates=\"1997-2001\" d=\"Hatch &amp; Gate\">\n"
                                   "<a loc=\"HOOD\">\n<p mg=\"1234\"/>\n</a>\n"
                                   "<a loc=\"HOOD\">\n<p mg=\"1234\"/>\n</a>\n"
                                   "<a loc=\"TAILGATE\">\n<p mg=\"1234\" loc=\"TRUNK\"/>\n</a>\n"
                                   "</listing>\n"
                                   "<listing dates=\"1990\" d=\"Old\">\n"
                                   "<a loc=\"GLASS\">\n</a>\n</listing>\n";

// Passenger cars with a ride-control make (a model name with an inline code, a model without
// a name), a lift-only make with a Windows-1252 name; light trucks with one make.
CatalogSource ListSource() {
    CatalogSource source;
    source.header = kHeader;
    // The number after a group's name is the one GROUP selects by. The three texts of a model are
    // its ride-control, steering and lift-support listings, in that order; a lookup leaves out
    // models and makes that have none of its kind.
    source.groups = {
        {"Passenger Cars",
         0,
         {{"Alder",
           {{"Coupe [[1]]", {kCoupeRide, "<listing dates=\"2001\" d=\"Steer\">\n", ""}},
            {"", {"<listing dates=\"\" d=\"Any\">\n", "", ""}}}},
          {"Citro\xEBn", {{"Wagon", {"", "", kWagonLift}}}}}},
        {"Light Trucks",
         1,
         {{"Ridge", {{"Pickup", {"<listing dates=\"2004\" d=\"4WD\">\n", "", ""}}}}}},
    };
    return source;
}

class ListTest : public CatalogFileTest {
protected:
    CatalogSource Source() const override { return ListSource(); }

    TarqResult List(std::vector<std::string> arguments) const {
        return RunOnCatalog("list", std::move(arguments));
    }
};

TEST_F(ListTest, PrintsEachLevelAsTheWizardShowsIt) {
    struct Case {
        std::vector<std::string> arguments;
        const char* out;
    };
    // Each index counts within the list the previous step prints for the same lookup, so a flag
    // changes its meaning: make 0 of group 0 is Alder for ride control but the other make with
    // --lift. That make's name is stored with the single byte EB and expected back as the UTF-8
    // pair C3 AB.
    const Case cases[] = {
        {{}, "0\tPassenger Cars\n1\tLight Trucks\n"},
        {{"0"}, "0\tAlder\n"},
        {{"Passenger Cars"}, "0\tAlder\n"},
        {{"light trucks"}, "0\tRidge\n"},
        {{"--lift", "0"}, "0\tCitro\xC3\xABn\n"},
        // The one-half code becomes the one-half sign; an empty name shows as "--".
        {{"0", "0"}, "0\tCoupe \xC2\xBD\n1\t--\n"},
        {{"--steering", "0", "0"}, "0\tCoupe \xC2\xBD\n"},
        {{"0", "0", "0"}, "0\t1999-03\n1\t1995-98\n"},
        {{"0", "0", "1"}, "0\t--\n"},
        {{"0", "0", "0", "1"}, "0\tMar 95-Jun 98    2WD -- Exc. Sport\n"},
        {{"0", "0", "1", "0"}, "0\t--    Any\n"},
        // Lift-support lines name the listing's locations, repeats left out.
        {{"--lift", "0", "0", "0"}, "0\t1997-01\n1\t1990\n"},
        {{"--lift", "0", "0", "0", "0"}, "0\t1997-01    (HOOD TAILGATE TRUNK) Hatch & Gate\n"},
        {{"--lift", "0", "0", "0", "1"}, "0\t1990    (GLASS) Old\n"},
    };
    for (const Case& c : cases) {
        const TarqResult result = List(c.arguments);
        std::string words;
        for (const std::string& argument : c.arguments)
            words += argument + " ";
        EXPECT_EQ(result.exitStatus, 0) << words << result.err;
        EXPECT_EQ(result.out, c.out) << words;
        EXPECT_EQ(result.err, "") << words;
    }
}

TEST_F(ListTest, AFailedStepExitsWithItsReason) {
    struct Case {
        std::vector<std::string> arguments;
        const char* err;
    };
    // Each case fails one level further down, and the last three messages give the length of the
    // list at that level. Group 0 holds two makes, but only one has ride-control listings, so make
    // 1 is already outside "the list of 1".
    const Case cases[] = {
        {{"2"}, "Group 2 is not in the catalogue or has no makes.\n"},
        {{"0", "1"}, "Make 1 is not in the list of 1.\n"},
        {{"0", "0", "2"}, "Model 2 is not in the list of 2.\n"},
        {{"0", "0", "0", "5"}, "Years 5 is not in the list of 2.\n"},
    };
    for (const Case& c : cases) {
        const TarqResult result = List(c.arguments);
        EXPECT_EQ(result.exitStatus, 1) << c.err;
        EXPECT_EQ(result.out, "") << c.err;
        EXPECT_EQ(result.err, c.err);
    }
}

TEST_F(ListTest, ReportsWhatTheLookupWroteBeforeTheReason) {
    // Ridge's only model has a listing whose dates give a range that overlaps no listing.
    CatalogSource source = ListSource();
    source.groups[1].makes[0].models[0].listings[0] = "<listing dates=\"1995-98\" d=\"x\">\n";
    WriteCatalog(BuildCatalogFile(source));
    // Years 0 is in the list of ranges here, so the failure comes later than in the out-of-range
    // cases above, when the lookup is asked to apply the range. Its own message has to stay ahead
    // of the command's.
    const TarqResult result = List({"1", "0", "0", "0"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "HTARQlookup::SetYears error.\nNo listing applies to years 0.\n");
}

TEST_F(ListTest, GroupsAreListedByTheFirstGroupOfEachNumber) {
    // A second group numbered 1 cannot be reached by GROUP and is not listed; the lookup
    // takes the first one.
    CatalogSource source = ListSource();
    // The new group goes to the end, so Light Trucks remains the first one numbered 1 and its make
    // Ridge is what List({"1"}) must print.
    source.groups.push_back({"More Trucks", 1, {{"Late", {{"Van", {"", "", ""}}}}}});
    WriteCatalog(BuildCatalogFile(source));
    EXPECT_EQ(List({}).out, "0\tPassenger Cars\n1\tLight Trucks\n");
    EXPECT_EQ(List({"1"}).out, "0\tRidge\n");
}

TEST_F(ListTest, RejectsBadArgumentsAndFiles) {
    // These fail as arguments, with status 2. Compare group 2 in the test above, which is accepted
    // as an argument and fails only in the lookup, with status 1.
    EXPECT_EQ(List({"Boats"}).exitStatus, 2);
    EXPECT_EQ(List({"3"}).exitStatus, 2);
    EXPECT_EQ(List({"0", "x"}).exitStatus, 2);
    EXPECT_EQ(RunTarq({"list"}).exitStatus, 2);

    const TarqResult missing = RunTarq({"list", (root_ / "none.x87").string()});
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_NE(missing.err, "");

    // The file exists this time but its content is no catalogue. As with the absent file, the test
    // asks only that some reason is written, not for its wording.
    WriteCatalog("not a catalogue");
    const TarqResult broken = List({});
    EXPECT_EQ(broken.exitStatus, 1);
    EXPECT_NE(broken.err, "");
}

} // namespace
} // namespace tarq::cli::testing
