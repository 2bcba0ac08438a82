#pragma once

// The rows of a usage search: for one part, every vehicle whose listings use it. The rows are
// `ListingDates` records of four fields, in three kinds:
//   heading  {group name offset, -1, 0, 0}          before the first entry of each group
//   vehicle  {make name offset, model name offset, position code, second position code}
//   years    {fromYear, toYear, fromMonth, toMonth}
// A vehicle row and the years row after it form one entry; entries always come in pairs.
// Name offsets are offsets into the catalogue's names block.
//
// Position codes are single characters, 0 for none: for ride control "F" front, "R" rear, "B"
// both ends, and "L" left, "R" right for the side; for steering stabilizers and lift supports
// the first two characters of the part's location text.

#include "catalogue/listing_dates.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

namespace tarq {

using UsageRows = std::vector<ListingDates>;

// Product-group flags, as the vehicle index keeps them.
inline constexpr int kRideControlFlag = 0x100;
inline constexpr int kSteeringStabilizerFlag = 0x200;
inline constexpr int kLiftSupportFlag = 0x400;

// NumListingLoc's mode for the line of an `a` start tag; any other mode is a product-group
// flag.
inline constexpr int kApplicationLine = -1;

inline constexpr std::int32_t kHeadingMarker = -1;

inline ListingDates HeadingRow(std::int32_t groupNameOffset) {
    return ListingDates(groupNameOffset, kHeadingMarker, 0, 0);
}
inline ListingDates VehicleRow(std::int32_t makeNameOffset, std::int32_t modelNameOffset) {
    return ListingDates(makeNameOffset, modelNameOffset, 0, 0);
}
inline bool IsHeadingRow(const ListingDates& row) {
    return row.toYear == kHeadingMarker;
}

// Accessors of a vehicle row's fields.
inline std::int32_t MakeNameOffset(const ListingDates& vehicle) {
    return vehicle.fromYear;
}
inline std::int32_t ModelNameOffset(const ListingDates& vehicle) {
    return vehicle.toYear;
}
inline std::int32_t& PositionCode(ListingDates& vehicle) {
    return vehicle.fromMonth;
}
inline std::int32_t PositionCode(const ListingDates& vehicle) {
    return vehicle.fromMonth;
}
inline std::int32_t& SecondPositionCode(ListingDates& vehicle) {
    return vehicle.toMonth;
}
inline std::int32_t SecondPositionCode(const ListingDates& vehicle) {
    return vehicle.toMonth;
}

// Reads the `side` and `loc` attributes of the line of `text` that starts at `position` into
// the codes of `vehicle`. `mode` is kApplicationLine for the line of an `a` start tag, whose
// `side` and `loc` give the default position; otherwise the product-group flag of the part,
// whose own `loc` overrides the end. Absent attributes leave the codes as they are. Returns
// the message (with its line end) of a line without a line feed, an unclosed value or an
// unknown location, with the codes read before it set; null when the line was read.
const char* ReadLineLocation(std::string_view text, std::size_t position, int mode,
                             ListingDates& vehicle);

// ReadLineLocation into the last vehicle row of `rows` (the row before the last). Writes its
// message to `diagnostics` and returns false on a fault; also false (with a message) when
// `rows` holds no entry.
bool NumListingLoc(UsageRows& rows, std::string_view text, std::size_t position, int mode,
                   std::ostream& diagnostics);

// Merges the entries of one model into as few as possible: `modelStart` is the row index of
// the model's first entry, `listingStart` that of the current listing's first entry, `flag`
// the product-group flag. For ride control the uses of one listing at several positions
// become one entry; for every product group entries at the same position with adjoining years
// become one; for ride control front and rear entries of the same years become "B". Writes one
// message and returns false when the positions cannot be combined. Both starts are row indexes
// of vehicle rows with modelStart <= listingStart; rows before modelStart are never touched.
bool NumListCombine(UsageRows& rows, std::size_t modelStart, std::size_t listingStart, int flag,
                    std::ostream& diagnostics);

} // namespace tarq
