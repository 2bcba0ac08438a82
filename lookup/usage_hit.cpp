/*
 * Turns one place in a listing text into the values of an entry, from the outside in: the listing
 * around it, the listing's dates, for ride control the default position of the `a` line, and last
 * the element's own line. A missing listing or date ends the read at once, while a position fault
 * still returns the codes found before it.
 */
#include "lookup/usage_hit.h"

#include "lookup/usage_rows.h"

namespace tarq {
namespace {

constexpr std::size_t npos = std::string_view::npos;

} // namespace

UsageHit ReadUsageHit(const UsageModel& model, std::size_t hit, std::size_t afterNumber, int flag) {
    UsageHit read;
    const std::string_view text = model.text;
    const std::size_t listing = model.tags.ListingAtOrBefore(text, hit);
    if (listing == npos) {
        read.fault = "HTARQlookup::FindUsage missing listing.\n";
        return read;
    }
    read.listing = static_cast<std::int32_t>(listing);

    std::size_t quote = npos;
    ListingDates dates;
    const bool dated = model.tags.ReadDates(text, listing, quote, dates);
    read.fromYear = dates.fromYear;
    read.toYear = dates.toYear;
    read.fromMonth = static_cast<std::uint8_t>(dates.fromMonth);
    read.toMonth = static_cast<std::uint8_t>(dates.toMonth);
    if (!dated) {
        read.fault = "HTARQlookup::FindUsage missing date.\n";
        return read;
    }

    ListingDates vehicle;
    if (flag == kRideControlFlag) {
        const std::size_t application = model.tags.ApplicationAtOrBefore(text, hit);
        if (application == npos || application <= quote)
            read.fault = "HTARQlookup::FindUsage missing \"a\" tag.\n";
        else
            read.fault = model.tags.ReadApplicationLocation(text, application, vehicle);
    }
    // Read last so that, for ride control, the element's own loc replaces the default end but
    // keeps the side: FRONT and LEFT followed by REAR give R and L.
    if (read.fault == nullptr)
        read.fault = ReadLineLocation(text, afterNumber, flag, vehicle);
    read.code = static_cast<std::uint8_t>(PositionCode(vehicle));
    read.secondCode = static_cast<std::uint8_t>(SecondPositionCode(vehicle));
    return read;
}

} // namespace tarq
