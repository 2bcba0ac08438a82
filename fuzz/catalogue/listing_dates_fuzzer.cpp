// Reads each line of fuzzed text as the dates of a listing, then splits the years the
// accepted ones cover into the lookup's year ranges. A refused text leaves no dates; accepted
// dates have months of at most 12, years that are not negative and a display text; the year
// ranges come newest first without overlapping, each covered by a listing, when no dates are
// written backwards.
#include "catalogue/listing_dates.h"
#include "fuzz/support/require.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tarq;
using fuzz::Require;

bool ValidMonth(std::int32_t month) {
    return month >= 0 && month <= 12;
}

void RequireRangesInOrder(const std::vector<ListingDates>& listings,
                          const std::vector<YearRange>& ranges) {
    for (std::size_t index = 0; index < ranges.size(); ++index) {
        const ListingDates& dates = ranges[index].dates;
        Require(dates.fromYear <= dates.toYear && dates.fromMonth == 0 && dates.toMonth == 0);
        Require(!ranges[index].text.empty());
        if (index > 0 && dates.toYear != 0)
            Require(dates.toYear < ranges[index - 1].dates.fromYear);
        bool covered = false;
        for (const ListingDates& listing : listings)
            covered =
                covered || (listing.toYear == 0 ? dates.toYear == 0 : listing.Overlaps(dates));
        Require(covered);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<ListingDates> accepted;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        ListingDates dates(1, 2, 3, 4);
        const bool parsed = dates.Parse(text.data() + start, text.data() + end);
        if (!parsed) {
            Require(dates == ListingDates());
        } else {
            Require(dates.fromYear >= 0 && dates.toYear >= 0);
            Require(ValidMonth(dates.fromMonth) && ValidMonth(dates.toMonth));
            std::string shown;
            dates.DisplayText(shown);
            Require(!shown.empty());
            accepted.push_back(dates);
        }
        start = end + 1;
    }
    const std::vector<YearRange> ranges = BuildYearRanges(accepted);
    // Dates written backwards (as "1995-98", years taken as written) cover no year; the
    // catalogue check warns of them, and the ranges they give are not checked.
    for (const ListingDates& dates : accepted) {
        if (dates.fromYear > dates.toYear)
            return 0;
    }
    RequireRangesInOrder(accepted, ranges);
    return 0;
}
