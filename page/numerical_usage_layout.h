#pragma once

// The content of a numerical listing page, laid out from usage rows (lookup/usage_rows.h): the
// part's header (part number, PC code, UPC, product line), then every group heading and every
// entry: the make and model in bold with a dot leader towards the years, the position codes
// ending at the right edge and the model years. An entry with the same make and model as the
// one before it shows only its codes and years, on the next line. The start page shows the
// disclaimer alone.
//
// The layout reads the rows and never writes them: where it put each heading and entry is
// returned as LaidUsageRow records, which pagination works from.

#include "catalogue/catalog.h"
#include "catalogue/listing_dates.h"
#include "catalogue/part.h"
#include "page/text_element.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarq {

enum class LaidRowKind {
    kHeading,
    kEntry,
    // An entry with the make and model of the entry before it: laid out without names, on the
    // line below that entry's codes.
    kRepeatedVehicle,
};

// Where the layout put one heading or one entry.
struct LaidUsageRow {
    std::size_t row = 0;       // the heading row, or the entry's vehicle row
    std::int32_t baseline = 0; // of the heading, or of the entry's first line
    LaidRowKind kind = LaidRowKind::kHeading;
    friend bool operator==(const LaidUsageRow&, const LaidUsageRow&) = default;
};

// Sets the start page's disclaimer into `text`.
void LayOutStartPage(TextElement& text);

// Sets the header of `part` and every heading and entry of `rows` into `text`, names read
// from `catalog`'s names block in display form. A continued page heads the part number with
// "Continued" and leaves the codes, UPC and product line to the first page. A vehicle row
// without its years row at the end of `rows` is left out. Returns one record per heading and
// entry laid out, in row order.
std::vector<LaidUsageRow> LayOutUsage(TextElement& text, Catalog& catalog, const Part& part,
                                      std::span<const ListingDates> rows, bool continued);

// The x of each dot of the leader after a one-line vehicle text ending at `xEnd`: the dots
// stand on a fixed 10 pt grid whose last dot is at 249 pt. None when the text ends beyond
// 234 pt.
std::vector<std::int32_t> DotLeaderPositions(std::int32_t xEnd);

// The years of an entry as printed: an em dash when there are none (first year 0), one
// two-digit year when first and last are equal, else "YY-YY".
std::string YearsText(const ListingDates& years);

} // namespace tarq
