/*
 * Checks one listing text in two views: the elements the lookup finds, and the tags a walk through
 * the whole text yields. Run checks the dates of the found elements first, then each start tag by
 * its name, and last the place where the walk stopped if it did not reach the end. The two views
 * are matched by byte offset, so a listing that is walked but not found gets its own warning. Part
 * numbers are collected on the way, and all findings go to one report.
 */
#include "cli/listing_lint.h"

#include "catalogue/listing_dates.h"
#include "catalogue/vehicle_index.h"
#include "cli/finding_texts.h"
#include "lookup/listing_elements.h"
#include "lookup/packed_position.h"
#include "lookup/part_elements.h"
#include "lookup/usage_tags.h"

#include <algorithm>

namespace tarq::cli {
namespace {

// The description that counts as none: IsUndescribed compares with it, and the warning in
// LintListing quotes the same text.
constexpr std::string_view kUndescribed = "?????";

std::string DatesText(const ListingDates& dates) {
    std::string text;
    dates.DisplayText(text);
    return text;
}

// The dates value of a listing element as the lookup reads it, between its quotes.
std::string_view RawDates(std::string_view text, const ListingElement& element) {
    // Where the opening quote stands. With it at 15 and afterDates at 21, the closing quote is at
    // 20 and the value is the four bytes 16 to 19.
    const std::size_t quote =
        element.start + kListingTag.size() + std::string_view("dates=").size();
    return text.substr(quote + 1, element.afterDates - 1 - (quote + 1));
}

// How the years list of a model with only this listing shows its dates.
std::string YearsListText(const ListingDates& dates) {
    // The list holds this listing alone, so no other listing can affect the range shown.
    const std::vector<YearRange> ranges = BuildYearRanges({dates});
    if (ranges.empty())
        return "as it stands";
    return "as it stands (the years list shows \"" + ranges.front().text + "\")";
}

bool IsNewer(const ListingDates& later, const ListingDates& earlier) {
    // The end year decides and the start year breaks a tie: 1993-1995 is newer than 1990-1995, and
    // both are newer than 1992-1994. Equal years are not newer, and months are not compared.
    return later.toYear > earlier.toYear ||
           (later.toYear == earlier.toYear && later.fromYear > earlier.fromYear);
}

bool HasShortYear(const ListingDates& dates) {
    // A year read as 95 falls below this and is reported as short.
    constexpr std::int32_t kFirstFourDigitYear = 1000;
    return dates.fromYear < kFirstFourDigitYear || dates.toYear < kFirstFourDigitYear;
}

// The listing elements as the lookup finds them: their dates and their order.
void LintListingDates(std::string_view text, const std::vector<ListingElement>& elements,
                      LintReport& report) {
    // The last listing with readable dates. An undated one skips the update at the end of the
    // loop, so the next listing is compared with the dated one before it.
    const ListingDates* previous = nullptr;
    for (const ListingElement& element : elements) {
        const std::string_view raw = RawDates(text, element);
        const ListingDates& dates = element.dates;
        const std::string written = "dates=\"" + std::string(raw) + "\"";
        // An end year of 0 marks dates that were not read. An empty value is passed over without a
        // warning; both kinds skip the checks below, which need years.
        if (dates.toYear == 0) {
            if (!raw.empty())
                report.Warn(element.start,
                            written + " is not a date range the program reads (years of four "
                                      "digits, months 1 to 12): the listing is undated (\"--\") "
                                      "and the usage search fails for its parts");
            continue;
        }
        // Tested before the order of the years: a range read as 1995 to 96 also compares as
        // backwards, but the short year is the cause worth naming.
        if (HasShortYear(dates))
            report.Warn(element.start, written + " has a year of fewer than four digits, read " +
                                           YearsListText(dates) + ": write four-digit years");
        else if (dates.fromYear > dates.toYear)
            report.Warn(element.start, written + " runs backwards: write the earlier year first");
        // Made even for a listing warned of just above, so one listing can get two findings.
        if (previous != nullptr && IsNewer(dates, *previous))
            report.Warn(element.start, "listings stand newest first, but this one (" +
                                           DatesText(dates) + ") follows one of " +
                                           DatesText(*previous) +
                                           ": the usage search cannot join their years");
        previous = &dates;
    }
}

bool IsEnd(std::string_view loc) {
    // The match is exact, so Front or rear is no end.
    return loc == "FRONT" || loc == "REAR";
}

// Holds the text as a view and the report and part numbers by reference, so the caller's objects
// must outlive it. The catalogue may be null; the check of descriptions is then left out.
class ListingTagLint {
public:
    ListingTagLint(std::string_view text, int productGroup, Catalog* catalog, LintReport& report,
                   std::vector<std::string>& partNumbers)
        : text_(text), productGroup_(productGroup), catalog_(catalog), report_(report),
          partNumbers_(partNumbers) {}

    void Run() {
        const std::vector<ListingElement> elements = FindListingElements(text_);
        const TagWalk walk = WalkTags(text_);
        // Whether the walk met a listing start tag. If it did but the lookup found no element,
        // LintListing warns at that tag, and the general warning at the start of the text would
        // only double it.
        const bool listingTagRead =
            std::any_of(walk.tags.begin(), walk.tags.end(), [](const WalkedTag& tag) {
                return !tag.isEndTag && tag.name == "listing";
            });
        if (elements.empty() && !listingTagRead)
            report_.Warn(0, std::string(kNoListingText));
        LintListingDates(text_, elements, report_);

        for (const WalkedTag& tag : walk.tags) {
            if (tag.isEndTag)
                continue;
            if (tag.name == "listing")
                LintListing(tag, elements);
            else if (tag.name == "a")
                LintApplication(tag);
            else if (tag.name == "p")
                LintPart(tag);
            else
                report_.Warn(tag.start, "unknown tag <" + tag.name +
                                            ">: a listing file holds only listing, a and p "
                                            "elements");
        }
        // The tags before the stop have been checked by now; what remains is to report the stop
        // itself, as an error inside a listing element and as a warning elsewhere.
        if (walk.complete)
            return;
        const std::string refusal = LintReport::RefusalText(text_, walk);
        // Between listing elements the program reads nothing but the lookup's dates.
        if (IsInsideListingElement(walk.stop))
            report_.Fail(walk.stop, refusal);
        else
            report_.Warn(walk.stop, refusal + ", outside any listing element");
    }

private:
    bool IsRideControl() const { return productGroup_ == kRideControl; }

    // Whether `offset` lies between a "<listing" and the end tag that closes it, where the
    // composer reads every byte.
    bool IsInsideListingElement(std::size_t offset) const {
        // rfind takes a match that starts at `offset` itself, so a stop right at a "<listing"
        // counts as inside. With an opening at 0 and a closing at 40, offset 20 is inside and
        // offset 60 is outside.
        const std::size_t opened = text_.rfind("<listing", offset);
        if (opened == std::string_view::npos)
            return false;
        const std::size_t closed = text_.rfind("</listing>", offset);
        return closed == std::string_view::npos || closed < opened;
    }

    void LintListing(const WalkedTag& tag, const std::vector<ListingElement>& elements) {
        report_.WarnOfUnknownAttributes(tag, {"dates", "d", "extra", "reduction"});
        // Both views give a listing the offset of its "<", so equal starts mean the same element.
        const auto found =
            std::find_if(elements.begin(), elements.end(),
                         [&tag](const ListingElement& e) { return e.start == tag.start; });
        if (found == elements.end()) {
            report_.Warn(tag.start, "the lookup does not find this listing: write <listing "
                                    "dates=\"...\" with one blank and dates= first");
            // The check of the description needs the found element, so it cannot go on.
            return;
        }
        const WalkedAttribute* description = tag.Find("d");
        // Warns only when the tag has a d= that the lookup's own reading misses; a listing without
        // any d= passes silently.
        if (catalog_ != nullptr && description != nullptr && IsUndescribed(*found))
            report_.Warn(description->start, "d= is read only directly after the dates value: "
                                             "the listing is offered as \"?????\"");
        const WalkedAttribute* extra = tag.Find("extra");
        // Looks for the words anywhere in the value: "Front and Rear" passes, "FRONT" is warned
        // of.
        if (IsRideControl() && extra != nullptr &&
            extra->value.find("Front") == std::string::npos &&
            extra->value.find("Rear") == std::string::npos)
            report_.Warn(extra->start, AttributeText(*extra) +
                                           " holds neither Front nor Rear (case matters): no "
                                           "axle takes four units");
    }

    // Whether the lookup offers the listing without a description.
    bool IsUndescribed(const ListingElement& element) const {
        // Reads through the catalogue, so it must not be null; LintListing tests that first.
        std::string description;
        ReadListingDescription(*catalog_, text_, element.afterDates, description);
        return description == kUndescribed;
    }

    void LintLocation(const WalkedTag& tag) {
        const WalkedAttribute* loc = tag.Find("loc");
        // A missing loc= is not reported, and in the other product groups any value passes.
        if (IsRideControl() && loc != nullptr && !IsEnd(loc->value))
            report_.Warn(loc->start, AttributeText(*loc) +
                                         " is read as no end in a ride-control listing: write "
                                         "FRONT or REAR");
    }

    void LintApplication(const WalkedTag& tag) {
        report_.WarnOfUnknownAttributes(tag, {"loc", "side", "u", "AC"});
        const WalkedAttribute* side = tag.Find("side");
        if (side != nullptr && side->value != "LEFT" && side->value != "RIGHT")
            report_.Warn(side->start,
                         AttributeText(*side) + " is read as both cells: write LEFT or RIGHT");
        LintLocation(tag);
        // The walk has already taken this as an <a> tag; comparing the raw bytes shows whether a
        // plain text search would find it too.
        if (IsRideControl() &&
            text_.compare(tag.start, kApplicationTag.size(), kApplicationTag) != 0)
            report_.Warn(tag.start, "the usage search does not find this <a>: write \"<a \" and "
                                    "its attributes");
    }

    void LintPart(const WalkedTag& tag) {
        report_.WarnOfUnknownAttributes(tag, {"mg", "gen", "loc", "fn", "su", "oe"});
        LintLocation(tag);
        // Only a leading mg= counts: <p gen="x" mg="1"> adds no part number and skips the check of
        // its spelling below, though its attributes and location were checked.
        if (tag.attributes.empty() || tag.attributes.front().name != "mg")
            return;
        // Added even when the warning below follows, and repeated numbers are kept.
        partNumbers_.push_back(tag.attributes.front().value);
        if (text_.compare(tag.start, kPartElementStart.size(), kPartElementStart) != 0)
            report_.Warn(tag.start, "the usage search does not find this part: write <p mg=\" "
                                    "on one line, with one blank before mg=");
    }

    std::string_view text_;
    int productGroup_;
    Catalog* catalog_;
    LintReport& report_;
    std::vector<std::string>& partNumbers_;
};

} // namespace

void LintListingText(std::string_view text, int productGroup, Catalog* catalog, LintReport& report,
                     std::vector<std::string>& partNumbers) {
    // A text of exactly the limit is refused too. The finding is placed where the text reaches the
    // limit, nothing else is checked, and no part numbers are added.
    if (text.size() >= kPackedPositionLimit) {
        report.Fail(kPackedPositionLimit, "the listing text is " + std::to_string(text.size()) +
                                              " bytes; the lookup indexes listing texts below " +
                                              std::to_string(kPackedPositionLimit) +
                                              " bytes (2^28): split the model");
        return;
    }
    ListingTagLint(text, productGroup, catalog, report, partNumbers).Run();
}

} // namespace tarq::cli
