/*
 * Lays out a part's numerical listing as one tall box, then writes it whole, writes it cut into
 * pages of a given height, or describes those cuts as JSON. The page files and the JSON both take
 * their cuts from PrintedPageSlices, so for the same rows and height they agree. Fonts are loaded
 * before any layout, and a failure there ends the work with its reason already printed.
 */
#include "cli/usage_pages.h"

#include "cli/listing_fonts.h"
#include "cli/page_output.h"
#include "page/page_units.h"
#include "platform/windows1252.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>

namespace tarq::cli {
namespace {

// The greatest height, in whole points, whose page units a 32-bit length holds.
constexpr std::int32_t kGreatestPageHeight =
    std::numeric_limits<std::int32_t>::max() / kPageUnitsPerPoint;

// The whole listing in one box, laid out with the program's fonts. False when the fonts
// cannot be loaded, with the reason printed.
bool LayOutWholeListing(Catalog& catalog, const Part& part, std::span<const ListingDates> rows,
                        NumericalListingPageSet& whole) {
    std::string reason;
    if (!LoadListingFonts(reason)) {
        std::cerr << "tarq usage: " << reason << '\n';
        return false;
    }
    whole.Build(catalog, part, rows);
    return true;
}

} // namespace

// Returns an empty string for a usable height and otherwise the text of the complaint. The number
// must take up the whole text: "612pt" stops at the "p" and is refused, as are an empty text and
// "inf", which exceeds the limit.
std::string CheckPageHeight(const std::string& text) {
    double points = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, points);
    // NaN fails both comparisons.
    if (failure == std::errc() && stop == end && points > 0 && points <= kGreatestPageHeight)
        return {};
    return "a height in points above 0 and at most " + std::to_string(kGreatestPageHeight) +
           " is needed, not " + text;
}

// Expects a height CheckPageHeight accepted; its upper limit keeps the product within 32 bits.
// Fractions round to the nearest unit.
std::int32_t PageHeightUnits(double points) {
    return static_cast<std::int32_t>(std::lround(points * kPageUnitsPerPoint));
}

std::vector<NumericalPageSlice> PrintedPageSlices(const NumericalListingPageSet& whole,
                                                  std::int32_t availableHeight) {
    // A listing exactly as tall as the page is still cut at the real height; only a shorter one,
    // say 700 units on a page of 800, takes the single page below.
    if (whole.Extent().Height() >= availableHeight)
        return whole.Paginate(availableHeight);
    // No box reaches the greatest height: one page of every row, the page set itself.
    return whole.Paginate(std::numeric_limits<std::int32_t>::max());
}

bool WriteUsagePages(Catalog& catalog, const Part& part, std::span<const ListingDates> rows,
                     PageFileFormat format, const std::string& path,
                     std::optional<std::int32_t> availableHeight) {
    NumericalListingPageSet whole;
    if (!LayOutWholeListing(catalog, part, rows, whole))
        return false;
    // The page's heading is the part number.
    const std::string title = Windows1252ToUtf8(part.MG);
    std::string error;
    bool written = false;
    if (availableHeight) {
        const std::vector<NumericalListingPageSet> printed =
            whole.BuildPrintedPages(catalog, rows, PrintedPageSlices(whole, *availableHeight));
        // Pointers into printed, which is complete and unchanged by now, so they hold until the
        // files are written.
        std::vector<const PageElement*> pages;
        for (const NumericalListingPageSet& page : printed)
            pages.push_back(&page);
        written = WritePageFiles(pages, title, format, path, std::cerr, error);
    } else {
        written = WritePageFile(whole, title, format, path, std::cerr, error);
    }
    if (!written)
        std::cerr << "tarq usage: " << error << '\n';
    return written;
}

std::optional<nlohmann::ordered_json> UsagePagesJson(Catalog& catalog, const Part& part,
                                                     std::span<const ListingDates> rows,
                                                     std::int32_t availableHeight) {
    NumericalListingPageSet whole;
    if (!LayOutWholeListing(catalog, part, rows, whole))
        return std::nullopt;
    // Made an array explicitly, so that no slices would give [] and not null.
    nlohmann::ordered_json pages = nlohmann::ordered_json::array();
    for (const NumericalPageSlice& slice : PrintedPageSlices(whole, availableHeight)) {
        pages.push_back({{"first_row", slice.firstItem},
                         {"rows", slice.itemCount},
                         {"continued", slice.continued}});
    }
    return pages;
}

} // namespace tarq::cli
