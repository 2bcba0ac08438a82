#pragma once

// The fields of a numerical listing as tarq prints them, in UTF-8: the part's header and, for
// each vehicle entry, its group, make, model, position codes and years. `tarq usage` and
// `tarq export` both read the usage rows through here, so their fields cannot disagree.

#include "catalogue/catalog.h"
#include "catalogue/listing_dates.h"
#include "catalogue/part.h"
#include "lookup/usage_rows.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tarq::cli {

// The header fields of a part: its printed number, product code, UPC (with its check digit
// when the bar code has 11 digits) and product line's display name.
struct UsagePartFields {
    std::string part;
    std::string pc;
    std::string upc;
    std::string productLine;
};

UsagePartFields PartFieldsOf(const Part& part);

// The names of the catalogue's names block in display form (PlainText), as UTF-8, each
// converted once and numbered densely in the order first asked for: a whole-catalogue export
// meets the same makes and models again and again.
class DisplayNames {
public:
    explicit DisplayNames(Catalog& catalog);

    // The number of the name at `nameOffset`; an offset outside the names block is the empty
    // name.
    std::uint32_t Id(std::int32_t nameOffset);
    const std::string& Text(std::uint32_t id) const { return texts_[id]; }
    const std::string& At(std::int32_t nameOffset) { return Text(Id(nameOffset)); }

private:
    Catalog& catalog_;
    std::vector<std::uint32_t> ids_; // by name offset: the name's number + 1, 0 before first use
    std::deque<std::string> texts_;  // by number; a deque, so the texts never move
};

// One vehicle entry of a numerical listing, its names as `DisplayNames` texts.
struct UsageEntry {
    std::string_view group; // the name of the group heading it stands under
    std::string_view make;
    std::string_view model;
    std::string position; // the position codes as one text, empty when none
    ListingDates years;
};

// One vehicle entry as the rows hold it: the names-block offset of the name of the group
// heading it stands under (-1, the empty name, before the first heading), its vehicle row and
// its years row.
struct UsageVehicle {
    std::int32_t groupNameOffset = -1;
    const ListingDates& vehicle;
    const ListingDates& years;
};

// The position codes of a vehicle row in catalogue text: none, one or two characters.
class PositionCodes {
public:
    explicit PositionCodes(const ListingDates& vehicle) {
        for (std::int32_t code : {PositionCode(vehicle), SecondPositionCode(vehicle)}) {
            if (code != 0)
                codes_[size_++] = static_cast<char>(code);
        }
    }
    std::string_view Text() const { return {codes_, size_}; }

private:
    char codes_[2] = {};
    std::size_t size_ = 0;
};

// The position codes of a vehicle row as one text.
std::string PositionText(const ListingDates& vehicle);

// Calls `heading(groupNameOffset)` for each group heading of `rows` and
// `entry(UsageVehicle)` for each vehicle entry, in row order; a vehicle row without its years
// row (a search cut short) is left out.
template <typename OnHeading, typename OnVehicle>
void ForEachUsageVehicle(const UsageRows& rows, OnHeading heading, OnVehicle entry) {
    std::int32_t group = -1;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (IsHeadingRow(rows[row])) {
            group = rows[row].fromYear;
            heading(group);
            continue;
        }
        if (row + 1 >= rows.size())
            return;
        const ListingDates& vehicle = rows[row];
        entry(UsageVehicle{group, vehicle, rows[++row]});
    }
}

// ForEachUsageVehicle with the names and position codes as texts: `heading(name)` and
// `entry(UsageEntry)`. The names are views of the texts `names` keeps.
template <typename OnHeading, typename OnEntry>
void ForEachUsageEntry(const UsageRows& rows, DisplayNames& names, OnHeading heading,
                       OnEntry entry) {
    ForEachUsageVehicle(
        rows, [&](std::int32_t group) { heading(std::string_view(names.At(group))); },
        [&](const UsageVehicle& found) {
            entry(UsageEntry{names.At(found.groupNameOffset),
                             names.At(MakeNameOffset(found.vehicle)),
                             names.At(ModelNameOffset(found.vehicle)), PositionText(found.vehicle),
                             found.years});
        });
}

} // namespace tarq::cli
