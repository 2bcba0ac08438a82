/*
 * Answers, for a hit's position in a listing text, which tags enclose it and what dates and
 * location codes they carry. Each query first passes through Use, which rebinds the object when
 * the text's address or length differs, so the tag indexes and the two one-entry memos describe
 * the same text. A caller that has the tag positions calls Bind before its queries; otherwise the
 * first query starts the indexes itself.
 */
#include "lookup/usage_tags.h"

#include "lookup/usage_rows.h"

#include <utility>

namespace tarq {
namespace {

constexpr std::string_view kDatesAttribute = "dates=";
constexpr std::size_t npos = std::string_view::npos;

} // namespace

std::size_t UsageTags::ListingAtOrBefore(std::string_view text, std::size_t position) {
    Use(text);
    return listings_.LastAtOrBefore(position);
}

std::size_t UsageTags::ApplicationAtOrBefore(std::string_view text, std::size_t position) {
    Use(text);
    return applications_.LastAtOrBefore(position);
}

bool UsageTags::ReadDates(std::string_view text, std::size_t listing, std::size_t& quote,
                          ListingDates& dates) {
    Use(text);
    if (listing != datesListing_) {
        datesListing_ = listing;
        const std::size_t attribute = listing + kListingTag.size();
        datesQuote_ = attribute + kDatesAttribute.size();
        // The bounds tests come first because compare throws when its start lies past the end.
        // With the tag at 100, the attribute starts at 109, the quote is at 115 and the value at
        // 116.
        const std::size_t close =
            listing < text.size() && datesQuote_ < text.size() &&
                    text.compare(attribute, kDatesAttribute.size(), kDatesAttribute) == 0
                ? text.find(text[datesQuote_], datesQuote_ + 1)
                : npos;
        // Cleared even when no closing quote was found, so the previous listing's dates are not
        // returned for this one.
        dates_ = ListingDates();
        datesRead_ =
            close != npos && dates_.Parse(text.data() + datesQuote_ + 1, text.data() + close);
    }
    quote = datesQuote_;
    dates = dates_;
    return datesRead_;
}

const char* UsageTags::ReadApplicationLocation(std::string_view text, std::size_t application,
                                               ListingDates& vehicle) {
    Use(text);
    if (application != locatedApplication_) {
        locatedApplication_ = application;
        ListingDates located;
        applicationFault_ = ReadLineLocation(text, application, kApplicationLine, located);
        applicationCode_ = PositionCode(located);
        applicationSecondCode_ = SecondPositionCode(located);
    }
    // Only these two codes are written, on a fault too; the rest of the row stays the caller's.
    PositionCode(vehicle) = applicationCode_;
    SecondPositionCode(vehicle) = applicationSecondCode_;
    return applicationFault_;
}

UsageTags::Positions UsageTags::FindAll(std::string_view text) {
    Positions positions;
    ForEachUsageTag(text, [&](UsageTag tag, std::size_t position, std::string_view) {
        Add(positions, tag, position);
    });
    return positions;
}

void UsageTags::Add(Positions& positions, UsageTag tag, std::size_t position) {
    if (tag == UsageTag::kListing)
        positions.listings.push_back(position);
    else if (tag == UsageTag::kApplication)
        positions.applications.push_back(position);
}

// Resetting everything also drops both memos, whose keys are bare offsets and could match a tag in
// the new text.
void UsageTags::Bind(std::string_view text, Positions positions) {
    *this = UsageTags();
    listings_ = OccurrenceIndex(text, kListingTag, std::move(positions.listings));
    applications_ = OccurrenceIndex(text, kApplicationTag, std::move(positions.applications));
}

void UsageTags::Start(std::string_view text) {
    *this = UsageTags();
    listings_ = OccurrenceIndex(text, kListingTag);
    applications_ = OccurrenceIndex(text, kApplicationTag);
}

} // namespace tarq
