/*
 * Covers the dates of a listing from text to display: parsing a date or range, showing it with
 * month names, and cutting the dates of several listings into year ranges that do not overlap.
 * Zero stands for an absent year or month throughout. The first two parts run over tables of
 * cases, while the range tests compare whole results, order included.
 */
#include "catalogue/listing_dates.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tarq {
namespace {

ListingDates Parsed(const std::string& text, bool* ok = nullptr) {
    ListingDates dates(7, 7, 7, 7); // must be overwritten whatever the outcome
    const bool result = dates.Parse(text.data(), text.data() + text.size());
    if (ok)
        *ok = result;
    return dates;
}

// For a rejected text the expected dates are default-constructed ones, so a failed parse may leave
// neither the old sevens nor the half it had read.
struct ParseCase {
    const char* text;
    bool ok;
    ListingDates expected;
};

// A single date fills both ends, so 3/1998 gives month 3 twice, but in a range each month belongs
// to its own end: 3/1995-1998 leaves the to month 0. Empty text is accepted as undated, whereas
// blanks around a date are not.
TEST(ListingDatesParse, ReadsEveryFormAndRejectsTheRest) {
    const ParseCase cases[] = {
        {"", true, {0, 0, 0, 0}},
        {"1998", true, {1998, 1998, 0, 0}},
        {"3/1998", true, {1998, 1998, 3, 3}},
        {"1995-1998", true, {1995, 1998, 0, 0}},
        {"3/1995-1998", true, {1995, 1998, 3, 0}},
        {"1995-7/1998", true, {1995, 1998, 0, 7}},
        {"3/1995-6/1998", true, {1995, 1998, 3, 6}},
        // Years are taken as written, not widened to four digits.
        {"1995-98", true, {1995, 98, 0, 0}},
        {"98", true, {98, 98, 0, 0}},
        // The character between the to month and the to year is skipped whatever it is.
        {"1995-6x1998", true, {1995, 1998, 0, 6}},
        {"12/1998", true, {1998, 1998, 12, 12}},
        {"13/1998", false, {}},
        {"1995-13/1998", false, {}},
        {"x1998", false, {}},
        {" 1998", false, {}},
        {"1998 ", false, {}},
        {"1998-", false, {}},
        {"3/", false, {}},
        {"3/x", false, {}},
        {"1995-6/", false, {}},
        {"1995-6/1998x", false, {}},
        {"1995+1998", false, {}},
        {"3/1995/1998", false, {}},
        {"99999999999", false, {}},
    };
    for (const ParseCase& c : cases) {
        bool ok = false;
        const ListingDates dates = Parsed(c.text, &ok);
        EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
        // Compared for rejected texts as well, since their dates must be reset.
        EXPECT_EQ(dates, c.expected) << '"' << c.text << '"';
    }
}

struct DisplayCase {
    ListingDates dates;
    const char* text;
};

// Without a from month the first year keeps four digits and a different second year gets two, as
// in 1995-98. With one, a range over several years shortens both: Mar 95-Jun 98. Within one year
// the year is written once, after the months, except that a lone to month still gives 1998-Jun 98.
TEST(ListingDatesDisplay, ShowsYearsAndMonthNames) {
    const DisplayCase cases[] = {
        {{0, 0, 0, 0}, "--"},
        {{1998, 1998, 0, 0}, "1998"},
        {{1995, 1998, 0, 0}, "1995-98"},
        {{1998, 1998, 3, 3}, "Mar 1998"},
        {{1998, 1998, 3, 6}, "Mar-Jun 1998"},
        {{1995, 1998, 3, 0}, "Mar 95-98"},
        {{1995, 1998, 3, 6}, "Mar 95-Jun 98"},
        {{1995, 1998, 0, 7}, "1995-July 98"},
        {{1998, 1998, 0, 6}, "1998-Jun 98"},
        {{1998, 1998, 3, 0}, "Mar 1998"},
        {{1999, 2003, 0, 0}, "1999-03"},
        {{98, 98, 0, 0}, "0098"},
        {{2000, 2000, 7, 7}, "July 2000"},
    };
    for (const DisplayCase& c : cases) {
        // The text starts non-empty to show that DisplayText appends and does not overwrite.
        std::string text = "x";
        c.dates.DisplayText(text);
        EXPECT_EQ(text, std::string("x") + c.text);
    }
}

TEST(ListingDatesDisplay, MonthNamesHaveThreeLettersButJuly) {
    const char* const expected[] = {"Jan",  "Feb", "Mar", "Apr", "May", "Jun",
                                    "July", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int month = 1; month <= 12; ++month)
        EXPECT_STREQ(MonthName(month), expected[month - 1]);
    // Numbers just outside 1 to 12 give an empty string, not a null pointer; 0 is also the value
    // of a month that was not given.
    EXPECT_STREQ(MonthName(0), "");
    EXPECT_STREQ(MonthName(13), "");
}

// Keeps the order of the ranges, so the comparisons below check the sorting as well as the texts.
std::vector<std::string> RangeTexts(const std::vector<ListingDates>& listings) {
    std::vector<std::string> texts;
    for (const YearRange& range : BuildYearRanges(listings))
        texts.push_back(range.text);
    return texts;
}

TEST(BuildYearRanges, SplitsOverlapsNewestFirst) {
    using Texts = std::vector<std::string>;
    EXPECT_EQ(RangeTexts({}), Texts{});
    // A cut falls wherever the set of listings covering a year changes: 1995-96 has only the
    // first, 1997-98 both, 1999-2001 only the second.
    EXPECT_EQ(RangeTexts({{1995, 1998}, {1997, 2001}}), (Texts{"1999-01", "1997-98", "1995-96"}));
    // The years 1993 and 1994, which no listing covers, get no range.
    EXPECT_EQ(RangeTexts({{1990, 1992}, {1995, 1996}}), (Texts{"1995-96", "1990-92"}));
    EXPECT_EQ(RangeTexts({{0, 0}}), Texts{"--"});
    // Ranges that merely touch, 1998 and 1999 here, are not joined.
    EXPECT_EQ(RangeTexts({{1999, 2003}, {1995, 1998}}), (Texts{"1999-03", "1995-98"}));
    EXPECT_EQ(RangeTexts({{2001, 2001}}), Texts{"2001"});
    // A listing nested inside another splits it into three ranges.
    EXPECT_EQ(RangeTexts({{1990, 2000}, {1994, 1995}}), (Texts{"1996-00", "1994-95", "1990-93"}));
    // Months play no part in the ranges.
    EXPECT_EQ(RangeTexts({{1995, 1998, 3, 6}}), Texts{"1995-98"});
}

// Both undated listings share one range, and it comes last although the list starts with one.
TEST(BuildYearRanges, UndatedListingsFormTheLastRange) {
    const std::vector<YearRange> ranges = BuildYearRanges({{0, 0}, {1995, 1998}, {0, 0}});
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].dates, ListingDates(1995, 1998));
    EXPECT_EQ(ranges[0].text, "1995-98");
    EXPECT_EQ(ranges[1].dates, ListingDates(0, 0));
    EXPECT_EQ(ranges[1].text, "--");
}

TEST(BuildYearRanges, EveryRangeOverlapsTheSameListingsThroughout) {
    // Two of these listings share only the year 1996, which therefore has to be a range of its
    // own.
    const std::vector<ListingDates> listings = {
        {1990, 2004}, {1993, 1996}, {1996, 1999}, {2001, 2001}, {1985, 1987}};
    const std::vector<YearRange> ranges = BuildYearRanges(listings);
    // With no ranges the loop below would pass without checking anything.
    ASSERT_FALSE(ranges.empty());
    for (const YearRange& range : ranges) {
        // The first and last year of the range, each as a one-year date, must meet the same
        // listings; a range running across a cut would differ at its ends.
        const ListingDates first(range.dates.fromYear, range.dates.fromYear);
        const ListingDates last(range.dates.toYear, range.dates.toYear);
        for (const ListingDates& listing : listings)
            EXPECT_EQ(first.Overlaps(listing), last.Overlaps(listing)) << range.text;
    }
}

} // namespace
} // namespace tarq
