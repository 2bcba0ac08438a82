/*
 * Turns the text of a listing's dates into years and months, writes them back in display form, and
 * cuts the years of many listings into ranges. Parse walks the text once, left to right, deciding
 * by the character after each number whether that number was a month or a year. BuildYearRanges
 * works on the parsed values, sweeping from the newest year down and using the same year
 * formatting as DisplayText.
 */
#include "catalogue/listing_dates.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

namespace tarq {
namespace {

bool IsDigit(const char* p, const char* end) {
    return p != end && *p >= '0' && *p <= '9';
}

// Reads the digit run at p and moves p past it. None when p is not at a digit, and none for a
// run too long for 32 bits, so that an absurd year fails instead of overflowing.
std::optional<std::int32_t> ReadNumber(const char*& p, const char* end) {
    if (!IsDigit(p, end))
        return std::nullopt;
    std::int64_t value = 0;
    while (IsDigit(p, end)) {
        value = value * 10 + (*p - '0');
        // Tested after each digit, so the 64-bit value itself cannot overflow however long the run
        // is.
        if (value > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        ++p;
    }
    return static_cast<std::int32_t>(value);
}

constexpr std::int32_t kLastMonth = 12;

void AppendYear4(std::string& text, std::int32_t year) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", static_cast<int>(year));
    text += digits;
}

void AppendYear2(std::string& text, std::int32_t year) {
    char digits[16];
    // The remainder is padded to two digits, so 2005 gives "05".
    std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(year % 100));
    text += digits;
}

} // namespace

const char* MonthName(std::int32_t month) {
    static const char* const kNames[] = {"",     "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "July", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (month < 1 || month > kLastMonth)
        return "";
    return kNames[month];
}

bool ListingDates::Parse(const char* first, const char* end) {
    *this = ListingDates();
    if (first == end)
        return true;

    const auto fail = [this] {
        *this = ListingDates();
        return false;
    };
    const char* p = first;
    std::optional<std::int32_t> number = ReadNumber(p, end);
    if (!number)
        return fail();

    // Values gather in a local and reach the object only on success, so a failure halfway leaves
    // no partial dates. For "3/1995-6/98", the slash makes 3 the first month, 1995 becomes the
    // first year, 6 the second month and 98 the second year.
    ListingDates parsed;
    if (p == end) {
        parsed.fromYear = parsed.toYear = *number;
        *this = parsed;
        return true;
    }
    if (*p == '/') {
        if (*number > kLastMonth)
            return fail();
        parsed.fromMonth = *number;
        ++p;
        number = ReadNumber(p, end);
        if (!number)
            return fail();
        if (p == end) {
            parsed.fromYear = parsed.toYear = *number;
            // A single month stands at both ends, which DisplayText relies on to show it once.
            parsed.toMonth = parsed.fromMonth;
            *this = parsed;
            return true;
        }
    }
    // Here `number` is the first number of the text, or the one after the slash if a month came
    // first.
    parsed.fromYear = *number;

    // Reading *p is valid because both ways to this point have returned already if the text was
    // used up.
    if (*p != '-')
        return fail();
    ++p;
    number = ReadNumber(p, end);
    if (!number)
        return fail();
    if (p == end) {
        parsed.toYear = *number;
        *this = parsed;
        return true;
    }

    // The number after "-" was a month; whatever single character follows it separates it
    // from the year.
    if (*number > kLastMonth)
        return fail();
    parsed.toMonth = *number;
    ++p;
    number = ReadNumber(p, end);
    // Text left over after the last year, as in "1995-6/98x", refuses the whole attribute.
    if (!number || p != end)
        return fail();
    parsed.toYear = *number;
    *this = parsed;
    return true;
}

void ListingDates::DisplayText(std::string& text) const {
    if (toYear == 0) {
        text += "--";
        return;
    }
    const bool sameYear = fromYear == toYear;
    if (fromMonth != 0) {
        text += MonthName(fromMonth);
        if (sameYear) {
            // A single month ("3/1998") carries the same month at both ends; it is shown once.
            if (toMonth != 0 && toMonth != fromMonth) {
                text += '-';
                text += MonthName(toMonth);
            }
            text += ' ';
            AppendYear4(text, fromYear);
        } else {
            text += ' ';
            AppendYear2(text, fromYear);
        }
    } else {
        AppendYear4(text, fromYear);
    }

    // Within one year the text is complete, unless only the second end has a month: 1998 to June
    // 1998 goes on to become "1998-Jun 98".
    if (sameYear && (fromMonth == toMonth || fromMonth != 0))
        return;
    text += '-';
    if (toMonth != 0) {
        text += MonthName(toMonth);
        text += ' ';
    }
    AppendYear2(text, toYear);
}

// Each pass emits the range that ends at `to`, then moves `to` below it. Listings 1990-1995 and
// 1993-1998 give 1996-98 (second only), 1993-95 (both) and 1990-92 (first only).
std::vector<YearRange> BuildYearRanges(const std::vector<ListingDates>& listings) {
    std::vector<YearRange> ranges;
    if (listings.empty())
        return ranges;

    std::int32_t to = listings.front().toYear;
    for (const ListingDates& listing : listings)
        to = std::max(to, listing.toYear);

    for (;;) {
        // The range starts where the nearest listing boundary below `to` lies, so that every
        // year of the range is covered by the same listings.
        std::int32_t from = 0;
        // A listing that ended before `to` keeps the range above its last year; one that covers
        // `to` keeps it from reaching below its first year.
        for (const ListingDates& listing : listings) {
            if (listing.toYear < to)
                from = std::max(from, listing.toYear + 1);
            else if (listing.fromYear <= to)
                from = std::max(from, listing.fromYear);
        }

        YearRange range{ListingDates(from, to), {}};
        // Only undated listings reach year 0, and being lowest they come last.
        if (to == 0) {
            range.text = "--";
        } else {
            AppendYear4(range.text, from);
            if (from != to) {
                range.text += '-';
                AppendYear2(range.text, to);
            }
        }
        ranges.push_back(std::move(range));

        std::optional<std::int32_t> next;
        for (const ListingDates& listing : listings) {
            // Only listings that start below this range can cover older years; when there are
            // none, the sweep is done.
            if (listing.fromYear <= from - 1)
                next = std::max(next.value_or(listing.toYear), listing.toYear);
        }
        if (!next)
            return ranges;
        // Taking the smaller value jumps over uncovered gaps and also makes `to` fall on every
        // pass, which ends the loop.
        to = std::min(*next, from - 1);
    }
}

} // namespace tarq
