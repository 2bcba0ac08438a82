#pragma once

// What the usage search reads back from a listing text around each hit: the "<listing " that
// holds it with its dates, and the "<a " it stands in.

#include "catalogue/listing_dates.h"
#include "lookup/part_elements.h"
#include "lookup/text_search.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tarq {

// The "<listing " and "<a " tags of a listing text and the dates of its listing elements,
// found once and shared by every usage collector that reads hits in the text: a sweep that
// serves all parts from one pass over the text hands the same UsageTags to every collector,
// whose hits interleave. Each tag is searched for only when a hit first asks for it, and only
// as far as the hits reach. Asked about another text than before (at another place or of
// another length), it starts afresh.
class UsageTags {
public:
    // Where the tags of one text start, every one of them.
    struct Positions {
        std::vector<std::size_t> listings;
        std::vector<std::size_t> applications;
    };

    // Every tag of `text`, for a caller that hands them to several UsageTags (see Bind).
    static Positions FindAll(std::string_view text);
    // Adds a tag that ForEachUsageTag reports, for a caller that scans the text itself.
    static void Add(Positions& positions, UsageTag tag, std::size_t position);
    // Binds to `text` with its tags already found (by FindAll or Add over the same bytes,
    // possibly another copy), so nothing is searched again.
    void Bind(std::string_view text, Positions positions);

    // The start of the last "<listing " at or before `position` in `text`; npos when none.
    std::size_t ListingAtOrBefore(std::string_view text, std::size_t position);
    // The start of the last "<a " at or before `position` in `text`; npos when none.
    std::size_t ApplicationAtOrBefore(std::string_view text, std::size_t position);

    // The dates of the listing element whose "<listing " starts at `listing` in `text`: "dates="
    // must follow the tag directly, then a quote character, a value and the same quote again,
    // and the value must parse. Sets `dates` (empty when false) and `quote` to the position of
    // the opening quote. False when the dates are missing or do not parse, or when `listing`
    // is not a position in the text.
    bool ReadDates(std::string_view text, std::size_t listing, std::size_t& quote,
                   ListingDates& dates);

    // ReadLineLocation (usage_rows.h) of the line of the "<a " at `application` in `text` into
    // `vehicle`, a vehicle row without codes; the fault's message or null. The line is read
    // once for all the hits that come from it in turn.
    const char* ReadApplicationLocation(std::string_view text, std::size_t application,
                                        ListingDates& vehicle);

private:
    // Starts afresh when `text` is not the text of the last call.
    void Use(std::string_view text) {
        // An empty text is bound afresh each time, so the default index (without a pattern)
        // is never asked.
        const std::string_view used = listings_.text();
        if (used.data() != text.data() || used.size() != text.size() || text.empty())
            Start(text);
    }
    void Start(std::string_view text);

    OccurrenceIndex listings_;
    OccurrenceIndex applications_;
    // The last listing element whose dates were read, as hits come listing by listing.
    std::size_t datesListing_ = std::string_view::npos;
    std::size_t datesQuote_ = std::string_view::npos;
    bool datesRead_ = false;
    ListingDates dates_;
    // The last application line read and what it gave.
    std::size_t locatedApplication_ = std::string_view::npos;
    const char* applicationFault_ = nullptr;
    std::int32_t applicationCode_ = 0;
    std::int32_t applicationSecondCode_ = 0;
};

} // namespace tarq
