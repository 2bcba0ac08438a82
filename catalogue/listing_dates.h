#pragma once

// The model years (and optionally months) a listing applies to, as written in the `dates`
// attribute of a `listing` element, with its display form and the year ranges the lookup
// offers for a model.

#include <cstdint>
#include <string>
#include <vector>

namespace tarq {

class ListingDates {
public:
    ListingDates() = default;
    ListingDates(std::int32_t from, std::int32_t to, std::int32_t fromMon = 0,
                 std::int32_t toMon = 0)
        : fromYear(from), toYear(to), fromMonth(fromMon), toMonth(toMon) {}
    virtual ~ListingDates() = default;
    ListingDates(const ListingDates&) = default;
    ListingDates& operator=(const ListingDates&) = default;

    // Reads the attribute text [first, end) (quotes excluded). Accepted: empty, Y, M/Y, Y-Y,
    // M/Y-Y, Y-M/Y and M/Y-M/Y with decimal years and months of at most 12. Any other text
    // sets all four members to 0 and returns false. Years are taken as written: "98" is the
    // year 98.
    bool Parse(const char* first, const char* end);

    // Appends the display form, e.g. "1995-98", "Mar 1998", "Mar 95-Jun 98"; "--" when there
    // are no dates (toYear 0).
    void DisplayText(std::string& text) const;

    // Whether the two intervals of years share a year (months ignored).
    bool Overlaps(const ListingDates& other) const {
        return other.fromYear <= toYear && other.toYear >= fromYear;
    }

    friend bool operator==(const ListingDates& a, const ListingDates& b) {
        return a.fromYear == b.fromYear && a.toYear == b.toYear && a.fromMonth == b.fromMonth &&
               a.toMonth == b.toMonth;
    }

    std::int32_t fromYear = 0;
    std::int32_t toYear = 0;    // 0: no dates
    std::int32_t fromMonth = 0; // 1 to 12, 0 for none
    std::int32_t toMonth = 0;
};

// Name of month 1 to 12 ("July" has four letters, every other name three); empty otherwise.
const char* MonthName(std::int32_t month);

// One entry of the years list: a range of years (months 0) and its text.
struct YearRange {
    ListingDates dates;
    std::string text;
};

// Splits the years covered by the listings into ranges, newest first, such that every year
// of one range is covered by the same set of listings; years no listing covers are skipped.
// Listings without dates form a last range 0 to 0 shown as "--". Years must not be negative
// (Parse never gives negative years).
std::vector<YearRange> BuildYearRanges(const std::vector<ListingDates>& listings);

} // namespace tarq
