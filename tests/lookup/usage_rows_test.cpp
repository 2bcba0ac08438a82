/*
 * Checks how usage rows get their position codes from listing text and how entries are then
 * merged. Rows come in pairs, a vehicle row carrying two code characters followed by a row of
 * years, and the tests write such a pair as one short entry, converting to rows before a call and
 * back again to compare. NumListingLoc is driven with one line of text at a time and
 * NumListCombine with whole lists of entries, mostly from tables of cases. Both change the rows in
 * place, return false on failure and write one message to the stream they are given, so the tests
 * look at rows, result and message together.
 */
#include "lookup/usage_rows.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace tarq {
namespace {

// An entry as the tests write it: position codes as text ("F", "FL", "B", "HO", "") and years.
struct Entry {
    // The first character becomes the vehicle row's position code and the second its second
    // position code; a character that is absent is stored as 0.
    std::string codes;
    int from;
    int to;

    // Compares codes and both years, so comparing two vectors of entries checks their order and
    // number as well.
    friend bool operator==(const Entry&, const Entry&) = default;
    // GoogleTest finds this operator when a comparison fails and prints entries in the form "FL"
    // 1999-2003 instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const Entry& e) {
        return out << '"' << e.codes << "\" " << e.from << '-' << e.to;
    }
};

// Appends two rows per entry, vehicle row first, so entry n starts at row 2 * n. NumListCombine's
// start arguments depend on this layout. Characters after the second are dropped.
UsageRows RowsOf(const std::vector<Entry>& entries) {
    UsageRows rows;
    for (const Entry& entry : entries) {
        // The same arguments serve every entry, so entries differ only in codes and years.
        ListingDates vehicle = VehicleRow(10, 20);
        // The codes are written through the accessors before the row is copied into the list. "F"
        // gives 'F' and 0, and "" gives 0 and 0.
        PositionCode(vehicle) = entry.codes.size() > 0 ? entry.codes[0] : 0;
        SecondPositionCode(vehicle) = entry.codes.size() > 1 ? entry.codes[1] : 0;
        rows.push_back(vehicle);
        rows.push_back(ListingDates(entry.from, entry.to));
    }
    return rows;
}

// Inverse of RowsOf. It expects a vehicle row at index 0 and strict pairs after it; a heading row
// in front would shift every pair by one.
std::vector<Entry> EntriesOf(const UsageRows& rows) {
    std::vector<Entry> entries;
    // Testing row + 1 rather than subtracting from size() avoids unsigned wraparound when the list
    // is empty, and leaves out a last row that has no partner.
    for (std::size_t row = 0; row + 1 < rows.size(); row += 2) {
        std::string codes;
        // A zero code has to be skipped: appended as a character it would make the text one longer
        // and unequal to "".
        if (PositionCode(rows[row]) != 0)
            codes += static_cast<char>(PositionCode(rows[row]));
        if (SecondPositionCode(rows[row]) != 0)
            codes += static_cast<char>(SecondPositionCode(rows[row]));
        entries.push_back({codes, rows[row + 1].fromYear, rows[row + 1].toYear});
    }
    return entries;
}

// One call of NumListingLoc on a single vehicle row.
struct LocCase {
    // The text from the position where reading starts; for a part this is what follows its number,
    // not the whole element.
    const char* line;
    // Either kApplicationLine for the line of an `a` element or the flag of the product group
    // whose part line is read.
    int mode;
    const char* before;  // codes of the vehicle row before the call
    const char* after;   // codes afterwards
    const char* message; // "" for success
};

TEST(NumListingLoc, ReadsSideAndLocationOfTheLine) {
    // The mode decides how many codes a loc value sets. For ride control REAR replaces only the
    // first code, so "FL" becomes "RL"; for lift supports HOOD sets both, giving "HO"; for
    // steering stabilizers X turns "AB" into "XB". An empty or absent loc leaves the codes as they
    // were.
    const LocCase cases[] = {
        {"<a u=\"x\" loc=\"FRONT\" side=\"LEFT\">\n", kApplicationLine, "", "FL", ""},
        {"<a loc=\"REAR\">\n", kApplicationLine, "", "R", ""},
        {"<a side='RIGHT' loc='FRONT'>\n", kApplicationLine, "", "FR", ""},
        {"<a u=\"Rear\">\n", kApplicationLine, "FL", "FL", ""},
        // The part's own loc overrides the end and keeps the side of its `a` element.
        {" loc=\"REAR\" fn=\"f1\"/>\n", kRideControlFlag, "FL", "RL", ""},
        {"/>\n", kRideControlFlag, "FL", "FL", ""},
        // A part's side is not read: only `a` elements choose a side.
        {" side=\"RIGHT\"/>\n", kRideControlFlag, "F", "F", ""},
        {" loc=\"HOOD\"/>\n", kLiftSupportFlag, "", "HO", ""},
        {" loc=\"TG\"/>\n", kLiftSupportFlag, "", "TG", ""},
        {" loc=\"X\"/>\n", kSteeringStabilizerFlag, "AB", "XB", ""},
        {" loc=\"\"/>\n", kLiftSupportFlag, "AB", "AB", ""},
        {"<a side=\"MIDDLE\">\n", kApplicationLine, "", "", "unknown location"},
        {"<a loc=\"TAILGATE\">\n", kApplicationLine, "", "", "unknown location"},
        {" loc=\"front\"/>\n", kRideControlFlag, "", "", "unknown location"},
        {" loc=\"FRONT/>\n loc=\"REAR\"\n", kRideControlFlag, "", "", "bad attribute"},
        {"<a side=\"LEFT>\n", kApplicationLine, "", "", "bad attribute"},
        {" loc=\n", kRideControlFlag, "", "", "bad attribute"},
        {" loc=\"FRONT\"/>", kRideControlFlag, "", "", "missing newline"},
    };
    for (const LocCase& c : cases) {
        UsageRows rows = RowsOf({{c.before, 1999, 2003}});
        std::ostringstream diagnostics;
        // The two extra characters make the start position 2, so a reader that began at the start
        // of the text instead of the given position would not go unnoticed where it matters.
        const std::string text = std::string("xx") + c.line;
        const bool ok = NumListingLoc(rows, text, 2, c.mode, diagnostics);
        // An empty message in the table means success, and then the stream must stay empty too.
        const std::string expected =
            *c.message ? std::string("HTARQlookup::NumListingLoc ") + c.message + ".\n" : "";
        EXPECT_EQ(ok, !*c.message) << c.line;
        EXPECT_EQ(diagnostics.str(), expected) << c.line;
        // Codes are compared only after success, so the `after` text of a failing case asserts
        // nothing.
        if (ok) {
            EXPECT_EQ(EntriesOf(rows)[0].codes, c.after) << c.line;
        }
    }
}

TEST(NumListingLoc, ReadsOnlyUpToTheLineFeedAndWritesTheLastVehicleRow) {
    UsageRows rows = RowsOf({{"", 1990, 1991}, {"", 1999, 2003}});
    std::ostringstream diagnostics;
    // The first line, with its line feed, is 10 characters long, so position 10 below is the start
    // of the `p` line.
    const std::string text = "<a u=\"x\">\n<p mg=\"1\" loc=\"REAR\"/>\n";
    // The REAR of the next line must not be picked up here, so both entries keep their empty
    // codes.
    EXPECT_TRUE(NumListingLoc(rows, text, 0, kApplicationLine, diagnostics));
    EXPECT_EQ(EntriesOf(rows), (std::vector<Entry>{{"", 1990, 1991}, {"", 1999, 2003}}));
    EXPECT_TRUE(NumListingLoc(rows, text, 10, kRideControlFlag, diagnostics));
    EXPECT_EQ(EntriesOf(rows), (std::vector<Entry>{{"", 1990, 1991}, {"R", 1999, 2003}}));

    // A start position past the end of the text must be reported like a line without an end. The
    // stream has served all three calls, so the exact match below also shows that the first two
    // wrote nothing.
    EXPECT_FALSE(NumListingLoc(rows, text, text.size() + 5, kRideControlFlag, diagnostics));
    EXPECT_EQ(diagnostics.str(), "HTARQlookup::NumListingLoc missing newline.\n");
}

// One call of NumListCombine on a list of entries, with the start positions counted in entries
// rather than rows.
struct CombineCase {
    const char* name;
    std::vector<Entry> before;
    // Entries before this one belong to an earlier model and must come back unchanged.
    std::size_t modelStart; // entry indexes
    // First entry of the listing just read; the entries from modelStart up to here come from
    // earlier listings of the same model.
    std::size_t listingStart;
    int flag;
    // Left empty in a failing case, it means that the rows are not compared.
    std::vector<Entry> after;
    const char* message; // "" for success
};

TEST(NumListCombine, MergesPositionsAndYears) {
    const int ride = kRideControlFlag;
    // Years adjoin when one entry ends the year before the other starts: 1995-1998 and 1999-2003
    // join, while 2000-2003 leaves a gap. In the restart case F 1995-2000 and R 1995-1998 share
    // 1995-1998, which becomes B and leaves F 1999-2000; B then joins B 1999-2003 into 1995-2003,
    // which also covers the remaining F.
    const CombineCase cases[] = {
        // Phase 1: several uses in one listing become one entry.
        {"front left and right",
         {{"FL", 1999, 2003}, {"FR", 1999, 2003}},
         0,
         0,
         ride,
         {{"F", 1999, 2003}},
         ""},
        {"front and rear",
         {{"F", 1999, 2003}, {"R", 1999, 2003}},
         0,
         0,
         ride,
         {{"B", 1999, 2003}},
         ""},
        {"rear left twice",
         {{"RL", 1999, 2003}, {"RL", 1999, 2003}},
         0,
         0,
         ride,
         {{"RL", 1999, 2003}},
         ""},
        {"three corners and an axle",
         {{"FL", 1999, 2003}, {"FR", 1999, 2003}, {"R", 1999, 2003}},
         0,
         0,
         ride,
         {{"B", 1999, 2003}},
         ""},
        {"front left, rear right",
         {{"FL", 1999, 2003}, {"RR", 1999, 2003}},
         0,
         0,
         ride,
         {{"FL", 1999, 2003}, {"RR", 1999, 2003}},
         "usage confusion"},
        {"three of four corners",
         {{"FL", 1999, 2003}, {"FR", 1999, 2003}, {"RL", 1999, 2003}},
         0,
         0,
         ride,
         {},
         "usage confusion"},
        {"no end", {{"", 1999, 2003}, {"F", 1999, 2003}}, 0, 0, ride, {}, "end confusion"},
        {"unknown side", {{"FX", 1999, 2003}, {"F", 1999, 2003}}, 0, 0, ride, {}, "side confusion"},
        // Phase 2: same position, adjoining years.
        {"newest first",
         {{"F", 1999, 2003}, {"F", 1995, 1998}},
         0,
         1,
         ride,
         {{"F", 1995, 2003}},
         ""},
        {"a gap stays",
         {{"F", 2000, 2003}, {"F", 1995, 1998}},
         0,
         1,
         ride,
         {{"F", 2000, 2003}, {"F", 1995, 1998}},
         ""},
        {"different sides stay",
         {{"FL", 1999, 2003}, {"FR", 1995, 1998}},
         0,
         1,
         ride,
         {{"FL", 1999, 2003}, {"FR", 1995, 1998}},
         ""},
        {"lift supports at the same place",
         {{"HO", 1999, 2003}, {"HO", 1999, 2003}, {"HO", 1995, 1998}},
         0,
         1,
         kLiftSupportFlag,
         {{"HO", 1995, 2003}},
         ""},
        {"phase 1 is for ride control only",
         {{"HO", 1999, 2003}, {"TA", 1999, 2003}},
         0,
         0,
         kLiftSupportFlag,
         {{"HO", 1999, 2003}, {"TA", 1999, 2003}},
         ""},
        // Phase 3: front and rear of the same years into both ends.
        {"same years", {{"F", 1995, 2003}, {"R", 1995, 2003}}, 0, 1, ride, {{"B", 1995, 2003}}, ""},
        {"front and rear listing, then front",
         {{"B", 1999, 2003}, {"F", 1995, 1998}},
         0,
         1,
         ride,
         {{"B", 1999, 2003}, {"F", 1995, 1998}},
         ""},
        {"same start, rear ends earlier",
         {{"F", 1995, 2003}, {"R", 1995, 1998}},
         0,
         1,
         ride,
         {{"F", 1999, 2003}, {"B", 1995, 1998}},
         ""},
        {"rear starts earlier, same end",
         {{"F", 1999, 2003}, {"R", 1995, 2003}},
         0,
         1,
         ride,
         {{"B", 1999, 2003}, {"R", 1995, 1998}},
         ""},
        {"inside both ends",
         {{"B", 1995, 2003}, {"F", 1996, 1998}},
         0,
         1,
         ride,
         {{"B", 1995, 2003}},
         ""},
        {"both ends cover an earlier front",
         {{"F", 1999, 2003}, {"B", 1995, 2003}},
         0,
         1,
         ride,
         {{"B", 1995, 2003}},
         ""},
        // After removing an entry below it, r's own entry has moved down and is visited again.
        {"both ends cover two earlier entries",
         {{"R", 2001, 2003}, {"F", 1999, 2003}, {"B", 1995, 2003}},
         0,
         2,
         ride,
         {{"B", 1995, 2003}},
         ""},
        // The restart lets the adjacent-years merge take the new "B" entry.
        {"restart merges a new both-ends entry",
         {{"B", 1999, 2003}, {"F", 1995, 2000}, {"R", 1995, 1998}},
         0,
         2,
         ride,
         {{"B", 1995, 2003}},
         ""},
        {"both ends before a front and rear pair ending together",
         {{"B", 1999, 2003}, {"R", 1995, 2003}},
         0,
         1,
         ride,
         {{"B", 1999, 2003}, {"R", 1995, 1998}},
         ""},
        {"sided entries are left alone",
         {{"FL", 1995, 2003}, {"R", 1995, 2003}},
         0,
         1,
         ride,
         {{"FL", 1995, 2003}, {"R", 1995, 2003}},
         ""},
        {"same end code overlapping",
         {{"F", 1995, 1998}, {"F", 1996, 2003}},
         0,
         1,
         ride,
         {},
         "combining confusion"},
        {"older entry ends later",
         {{"F", 1995, 1998}, {"R", 1996, 2003}},
         0,
         1,
         ride,
         {},
         "year confusion"},
        // Entries of an earlier model before modelStart are never touched.
        {"other model untouched",
         {{"F", 1995, 2003}, {"R", 1995, 2003}},
         1,
         1,
         ride,
         {{"F", 1995, 2003}, {"R", 1995, 2003}},
         ""},
        // The restart runs phase 2 from the same listing start only, so two "B" entries of
        // earlier listings that now adjoin stay apart.
        {"restart keeps the listing start",
         {{"B", 1999, 2003}, {"F", 1995, 1998}, {"R", 1995, 1998}},
         0,
         2,
         ride,
         {{"B", 1999, 2003}, {"B", 1995, 1998}},
         ""},
    };
    for (const CombineCase& c : cases) {
        UsageRows rows = RowsOf(c.before);
        std::ostringstream diagnostics;
        // The table's entry indexes are doubled because each entry takes two rows.
        const bool ok =
            NumListCombine(rows, 2 * c.modelStart, 2 * c.listingStart, c.flag, diagnostics);
        const std::string expected =
            *c.message ? std::string("HTARQlookup::NumListCombine ") + c.message + ".\n" : "";
        EXPECT_EQ(ok, !*c.message) << c.name;
        EXPECT_EQ(diagnostics.str(), expected) << c.name;
        // Some failing cases do list rows, such as front left with rear right, where the entries
        // must survive the failure unchanged.
        if (ok || !c.after.empty()) {
            EXPECT_EQ(EntriesOf(rows), c.after) << c.name;
        }
    }
}

TEST(NumListCombine, LeavesHeadingRowsBeforeTheModelAlone) {
    // The heading takes a single row, so the model starts at row 1 and its second entry at row 1 +
    // 2 = 3, the two start positions passed below.
    UsageRows rows = {HeadingRow(3)};
    for (const ListingDates& row : RowsOf({{"F", 1999, 2003}, {"F", 1995, 1998}}))
        rows.push_back(row);
    std::ostringstream diagnostics;
    ASSERT_TRUE(NumListCombine(rows, 1, 3, kRideControlFlag, diagnostics));
    // Five rows go in and the merge removes one entry, that is two rows. Stopping here on a wrong
    // size keeps the indexing below within bounds.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(IsHeadingRow(rows[0]));
    // Row 2 is the years row of the merged entry. It is read directly because EntriesOf would pair
    // the heading with the vehicle row.
    EXPECT_EQ(rows[2], ListingDates(1995, 2003));
}

} // namespace
} // namespace tarq
