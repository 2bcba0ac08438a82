#pragma once

// The fields of a numerical listing as tarq prints them, in UTF-8: the part's header and, for
// each vehicle entry, its group, make, model, position codes and years. `tarq usage` and
// `tarq export` both read the usage rows through here, so their fields cannot disagree.

#include "catalogue/catalog.h"
#include "catalogue/listing_dates.h"
#include "catalogue/part.h"
#include "lookup/usage_rows.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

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
// converted once: a whole-catalogue export meets the same makes and models again and again.
class DisplayNames {
public:
    explicit DisplayNames(Catalog& catalog) : catalog_(catalog) {}

    const std::string& At(std::int32_t nameOffset);

private:
    Catalog& catalog_;
    std::unordered_map<std::int32_t, std::string> names_;
};

// One vehicle entry of a numerical listing.
struct UsageEntry {
    std::string_view group; // the name of the group heading it stands under
    std::string_view make;
    std::string_view model;
    std::string position; // the position codes as one text, empty when none
    ListingDates years;
};

// The position codes of a vehicle row as one text.
std::string PositionText(const ListingDates& vehicle);

// Calls `heading(name)` for each group heading of `rows` and `entry(UsageEntry)` for each
// vehicle entry, in row order; a vehicle row without its years row (a search cut short) is
// left out.
template <typename OnHeading, typename OnEntry>
void ForEachUsageEntry(const UsageRows& rows, DisplayNames& names, OnHeading heading,
                       OnEntry entry) {
    std::string_view group;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (IsHeadingRow(rows[row])) {
            group = names.At(rows[row].fromYear);
            heading(group);
            continue;
        }
        if (row + 1 >= rows.size())
            return;
        const ListingDates& vehicle = rows[row];
        const ListingDates& years = rows[++row];
        entry(UsageEntry{group, names.At(MakeNameOffset(vehicle)),
                         names.At(ModelNameOffset(vehicle)), PositionText(vehicle), years});
    }
}

} // namespace tarq::cli
