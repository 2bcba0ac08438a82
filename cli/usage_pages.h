#pragma once

// The numerical listing of tarq usage as pages: the framed box drawn into page files, whole or
// broken into the pages a printer would print, and those printed pages described for the
// JSON output.

#include "catalogue/catalog.h"
#include "catalogue/listing_dates.h"
#include "catalogue/part.h"
#include "page/numerical_listing_page_set.h"
#include "page/numerical_pagination.h"
#include "platform/page_file_writer.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarq::cli {

// Checks the text of a --page-height: empty when it is a number of points above 0 whose page
// units fit the layout's 32-bit lengths (at most 52428), else the reason.
std::string CheckPageHeight(const std::string& text);
// A height checked by CheckPageHeight in page units, rounded to the nearest.
std::int32_t PageHeightUnits(double points);

// The pages `whole`, a page set showing usages, is printed on when one sheet has
// `availableHeight` page units for the box. As printing does, a box shorter than that is
// printed whole on one page and only a taller one is paginated.
std::vector<NumericalPageSlice> PrintedPageSlices(const NumericalListingPageSet& whole,
                                                  std::int32_t availableHeight);

// Draws the numerical listing of `part` from `rows` into `path` in `format`: the whole box
// on one page, or with `availableHeight` the printed pages (one PDF page or one numbered
// PNG or SVG file each, see WritePageFiles). Loads the fonts first. On failure prints
// "tarq usage: " and the reason to standard error and returns false.
bool WriteUsagePages(Catalog& catalog, const Part& part, std::span<const ListingDates> rows,
                     PageFileFormat format, const std::string& path,
                     std::optional<std::int32_t> availableHeight);

// The "pages" member of the JSON output for `availableHeight`: one {"first_row", "rows",
// "continued"} per printed page, first_row and rows counted in the JSON's rows (one per
// heading and entry). Loads the fonts first; on failure prints "tarq usage: " and the
// reason to standard error and returns nothing.
std::optional<nlohmann::ordered_json> UsagePagesJson(Catalog& catalog, const Part& part,
                                                     std::span<const ListingDates> rows,
                                                     std::int32_t availableHeight);

} // namespace tarq::cli
