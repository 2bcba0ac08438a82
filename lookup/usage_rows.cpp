/*
 * Reads position codes out of listing lines and folds the entries of one model into fewer ones.
 * Merging works in place on the tail of the row vector: first the positions of the current
 * listing, then adjoining years, then front and rear pairs, the last two repeating until nothing
 * changes. Entries are addressed by signed row index because removing one shifts all that follow.
 * The merges walk from the last entry backwards and compare each with the entries before it, so
 * they rely on listings having been added newest first. A fault ends the merge where it stands,
 * without undoing earlier changes.
 */
#include "lookup/usage_rows.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace tarq {
namespace {

constexpr std::int32_t kFront = 'F';
constexpr std::int32_t kRear = 'R';
constexpr std::int32_t kBothEnds = 'B';
constexpr std::int32_t kLeft = 'L';
// The same character as kRear; the two are told apart only by the field that holds them, the first
// code for the end and the second for the side.
constexpr std::int32_t kRight = 'R';

constexpr const char* kBadAttribute = "HTARQlookup::NumListingLoc bad attribute.\n";
constexpr const char* kUnknownLocation = "HTARQlookup::NumListingLoc unknown location.\n";

// The value of the attribute whose " name=" starts at `at` in `line`: it is closed by the
// next occurrence of the character after "=". None when it is not closed within the line.
std::optional<std::string_view> AttributeValue(std::string_view line, std::size_t at,
                                               std::size_t prefixLength) {
    const std::size_t quoteAt = at + prefixLength;
    if (quoteAt >= line.size())
        return std::nullopt;
    // The line passed in still ends with its line feed, so a bare " loc=" at its end takes the
    // line feed as its quote, finds no second one and counts as unclosed.
    const std::size_t close = line.find(line[quoteAt], quoteAt + 1);
    if (close == std::string_view::npos)
        return std::nullopt;
    return line.substr(quoteAt + 1, close - quoteAt - 1);
}

bool Fail(std::ostream& diagnostics, const char* message) {
    diagnostics << message;
    return false;
}

// Entries are pairs of rows: the vehicle row at an even distance from the model's first row
// and the years row after it.
ListingDates& Vehicle(UsageRows& rows, std::ptrdiff_t entry) {
    return rows[entry];
}
ListingDates& Years(UsageRows& rows, std::ptrdiff_t entry) {
    return rows[entry + 1];
}
// Entries after the removed one move down by two rows, and references to rows from `entry` onwards
// become invalid, so callers must fetch them again.
void RemoveEntry(UsageRows& rows, std::ptrdiff_t entry) {
    rows.erase(rows.begin() + entry, rows.begin() + entry + 2);
}
// Signed on purpose: with no rows this is -2, which ends the backward loops and fails the
// comparisons instead of wrapping round.
std::ptrdiff_t LastEntry(const UsageRows& rows) {
    return static_cast<std::ptrdiff_t>(rows.size()) - 2;
}

bool SameCodes(UsageRows& rows, std::ptrdiff_t a, std::ptrdiff_t b) {
    return PositionCode(Vehicle(rows, a)) == PositionCode(Vehicle(rows, b)) &&
           SecondPositionCode(Vehicle(rows, a)) == SecondPositionCode(Vehicle(rows, b));
}

// Uses of the part at several positions of one listing become one entry. The four corner
// bits: front left 1, front right 2, rear left 4, rear right 8.
bool CombinePositions(UsageRows& rows, std::ptrdiff_t listingStart, std::ostream& diagnostics) {
    int mask = 0;
    for (std::ptrdiff_t entry = listingStart; entry <= LastEntry(rows); entry += 2) {
        const ListingDates& vehicle = Vehicle(rows, entry);
        int ends = 0;
        if (PositionCode(vehicle) == kFront)
            ends = 3;
        else if (PositionCode(vehicle) == kRear)
            ends = 12;
        else
            return Fail(diagnostics, "HTARQlookup::NumListCombine end confusion.\n");

        // An entry without a side counts for both corners of its end. Otherwise 5 keeps the left
        // corners and 10 the right ones: a rear entry (12) on the left gives 12 & 5 = 4.
        if (SecondPositionCode(vehicle) == 0)
            mask |= ends;
        else if (SecondPositionCode(vehicle) == kLeft)
            mask |= ends & 5;
        else if (SecondPositionCode(vehicle) == kRight)
            mask |= ends & 10;
        else
            return Fail(diagnostics, "HTARQlookup::NumListCombine side confusion.\n");
    }

    std::int32_t code = 0;
    std::int32_t second = 0;
    switch (mask) {
    case 1:
        code = kFront, second = kLeft;
        break;
    case 2:
        code = kFront, second = kRight;
        break;
    case 3:
        code = kFront;
        break;
    case 4:
        code = kRear, second = kLeft;
        break;
    case 8:
        code = kRear, second = kRight;
        break;
    case 12:
        code = kRear;
        break;
    case 15:
        code = kBothEnds;
        break;
    // Corner sets that no pair of codes can express end here, such as front left with rear left (1
    // + 4 = 5) or three corners of four.
    default:
        return Fail(diagnostics, "HTARQlookup::NumListCombine usage confusion.\n");
    }
    PositionCode(Vehicle(rows, listingStart)) = code;
    SecondPositionCode(Vehicle(rows, listingStart)) = second;
    // Only the first entry of the listing survives, with its own years row; the dropped entries
    // come from the same listing.
    rows.resize(static_cast<std::size_t>(listingStart) + 2);
    return true;
}

// Entries at the same position whose years adjoin or end together are merged into the
// earlier one; listings are expected newest first, so a later entry ends where an earlier one
// begins.
void CombineAdjacentYears(UsageRows& rows, std::ptrdiff_t modelStart, std::ptrdiff_t listingStart) {
    // Only entries of the current listing are tried as the later one, but they may merge into any
    // earlier entry of the model, the nearest first.
    for (std::ptrdiff_t r = LastEntry(rows); r >= listingStart; r -= 2) {
        for (std::ptrdiff_t s = r - 2; s >= modelStart; s -= 2) {
            if (!SameCodes(rows, r, s))
                continue;
            ListingDates& later = Years(rows, r);
            ListingDates& earlier = Years(rows, s);
            const bool endTogether = later.toYear == earlier.toYear;
            // With an earlier entry of 2005 to 2010, a later one of 2000 to 2004 adjoins (2004 + 1
            // >= 2005) and gives 2000 to 2010; one ending in 2003 leaves a gap and stays separate.
            // Overlapping years merge too.
            const bool adjoin =
                later.toYear < earlier.toYear && std::int64_t{later.toYear} + 1 >= earlier.fromYear;
            if (!endTogether && !adjoin)
                continue;
            earlier.fromYear = std::min(earlier.fromYear, later.fromYear);
            RemoveEntry(rows, r);
            break;
        }
    }
}

enum class BothEndsResult { kDone, kRestart, kFailed };

// Front and rear entries without a side that cover the same years become "B" entries. Some
// steps change an entry so that the adjacent-years merge may apply again: they ask for a
// restart.
BothEndsResult CombineBothEnds(UsageRows& rows, std::ptrdiff_t modelStart,
                               std::ostream& diagnostics) {
    const auto fail = [&diagnostics](const char* message) {
        diagnostics << message;
        return BothEndsResult::kFailed;
    };
    for (std::ptrdiff_t r = LastEntry(rows); r > modelStart; r -= 2) {
        if (SecondPositionCode(Vehicle(rows, r)) != 0)
            continue;
        std::ptrdiff_t s = r - 2;
        while (s >= modelStart) {
            // Fetched anew on each pass, because years and rows may have changed since the last
            // one.
            ListingDates& rYears = Years(rows, r);
            ListingDates& sYears = Years(rows, s);
            // Entries with a side never become "B", and an entry that starts after r ends shares
            // no year with it.
            if (SecondPositionCode(Vehicle(rows, s)) != 0 || rYears.toYear < sYears.fromYear) {
                s -= 2;
                continue;
            }
            std::int32_t& rCode = PositionCode(Vehicle(rows, r));
            std::int32_t& sCode = PositionCode(Vehicle(rows, s));
            // Two overlapping entries of the same code cannot form a pair. Front 2005 to 2012
            // after front 2000 to 2010 gets here, since the adjacent-years merge does not take a
            // later entry that ends after the earlier one.
            if (rCode == sCode)
                return fail("HTARQlookup::NumListCombine combining confusion.\n");
            if (rYears.toYear > sYears.toYear)
                return fail("HTARQlookup::NumListCombine year confusion.\n");

            // From here r ends no later than s, so in this branch the years of r lie wholly within
            // those of s.
            if (rYears.fromYear >= sYears.fromYear) {
                // s already covers both ends for all the years of r, so r adds nothing.
                if (sCode == kBothEnds) {
                    RemoveEntry(rows, r);
                    break;
                }
                if (rYears.fromYear == sYears.fromYear && rYears.toYear == sYears.toYear) {
                    sCode = kBothEnds;
                    RemoveEntry(rows, r);
                    return BothEndsResult::kRestart;
                }
                // Both start together but r ends first, so the shared years go to r. Rear 2000 to
                // 2004 against front 2000 to 2010 leaves "B" 2000 to 2004 and front 2005 to 2010.
                if (rYears.fromYear == sYears.fromYear) {
                    sYears.fromYear = rYears.toYear + 1;
                    if (rCode == kBothEnds)
                        break;
                    rCode = kBothEnds;
                    return BothEndsResult::kRestart;
                }
                // r starts later than s, so taking out the shared years would not leave s starting
                // where r ends; both stay and the next earlier entry is tried.
                s -= 2;
                continue;
            }

            if (rCode == kBothEnds) {
                // Removing s moves r's own entry down one place, where the next r looks.
                RemoveEntry(rows, s);
                break;
            }
            // Both end together but r starts first, so the shared years go to s. Rear 2000 to 2010
            // against front 2005 to 2010 leaves rear 2000 to 2004 and "B" 2005 to 2010.
            if (rYears.toYear == sYears.toYear) {
                rYears.toYear = sYears.fromYear - 1;
                if (sCode == kBothEnds) {
                    // r is shorter now, so its earlier entries are compared again from the
                    // nearest; this s is then skipped, as r ends before it starts.
                    s = r - 2;
                    continue;
                }
                sCode = kBothEnds;
                return BothEndsResult::kRestart;
            }
            s -= 2;
        }
    }
    return BothEndsResult::kDone;
}

} // namespace

const char* ReadLineLocation(std::string_view text, std::size_t position, int mode,
                             ListingDates& vehicle) {
    const void* lineFeed = position < text.size()
                               ? std::memchr(text.data() + position, '\n', text.size() - position)
                               : nullptr;
    if (lineFeed == nullptr)
        return "HTARQlookup::NumListingLoc missing newline.\n";
    const std::size_t lineEnd = static_cast<const char*>(lineFeed) - text.data();
    // Cutting the text at the line feed keeps the attribute searches from finding a side or loc of
    // a later line.
    const std::string_view line = text.substr(position, lineEnd - position + 1);

    if (mode == kApplicationLine) {
        constexpr std::string_view kSide = " side=";
        const std::size_t at = line.find(kSide);
        if (at != std::string_view::npos) {
            const std::optional<std::string_view> value = AttributeValue(line, at, kSide.size());
            if (!value)
                return kBadAttribute;
            if (*value == "LEFT")
                SecondPositionCode(vehicle) = kLeft;
            else if (*value == "RIGHT")
                SecondPositionCode(vehicle) = kRight;
            else
                return kUnknownLocation;
        }
    }

    // The leading space is part of the search, so a longer attribute name that merely ends in
    // "loc" does not match.
    constexpr std::string_view kLoc = " loc=";
    const std::size_t at = line.find(kLoc);
    if (at == std::string_view::npos)
        return nullptr;
    const std::optional<std::string_view> value = AttributeValue(line, at, kLoc.size());
    if (!value)
        return kBadAttribute;
    if (mode == kApplicationLine || mode == kRideControlFlag) {
        if (*value == "FRONT")
            PositionCode(vehicle) = kFront;
        else if (*value == "REAR")
            PositionCode(vehicle) = kRear;
        else
            return kUnknownLocation;
        return nullptr;
    }
    // Steering stabilizers and lift supports carry their location text's first two
    // characters as the codes.
    if (!value->empty())
        PositionCode(vehicle) = static_cast<unsigned char>((*value)[0]);
    // A one-character value sets the first code only. The cast to unsigned char keeps bytes above
    // 127 positive, so that a code stays within 0 to 255.
    if (value->size() > 1)
        SecondPositionCode(vehicle) = static_cast<unsigned char>((*value)[1]);
    return nullptr;
}

bool NumListingLoc(UsageRows& rows, std::string_view text, std::size_t position, int mode,
                   std::ostream& diagnostics) {
    // Guards the index rows.size() - 2 below, which would wrap round. Only the count is checked;
    // that the last two rows are an entry and not a heading is up to the caller.
    if (rows.size() < 2)
        return Fail(diagnostics, "HTARQlookup::NumListingLoc without a usage row.\n");
    if (const char* fault = ReadLineLocation(text, position, mode, rows[rows.size() - 2]))
        return Fail(diagnostics, fault);
    return true;
}

bool NumListCombine(UsageRows& rows, std::size_t modelStart, std::size_t listingStart, int flag,
                    std::ostream& diagnostics) {
    const auto a = static_cast<std::ptrdiff_t>(modelStart);
    const auto b = static_cast<std::ptrdiff_t>(listingStart);
    const bool rideControl = flag == kRideControlFlag;
    // A listing with a single entry skips this step, so its codes are not checked and may be 0,
    // whereas two entries without an end fail.
    if (rideControl && LastEntry(rows) > b && !CombinePositions(rows, b, diagnostics))
        return false;
    // The loop ends because each restart has turned one more entry into "B", no step turns one
    // back, and no step adds entries.
    for (;;) {
        CombineAdjacentYears(rows, a, b);
        if (!rideControl || LastEntry(rows) <= a)
            return true;
        switch (CombineBothEnds(rows, a, diagnostics)) {
        case BothEndsResult::kDone:
            return true;
        case BothEndsResult::kFailed:
            return false;
        case BothEndsResult::kRestart:
            break;
        }
    }
}

} // namespace tarq
