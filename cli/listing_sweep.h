#pragma once

// Composing listings from the command line, and the sweeps of `tarq check`: every listing
// element of every model and product group composed, and the usage search run for every part
// with a bar code, each over the whole catalogue.

#include "catalogue/catalog.h"
#include "catalogue/listing_dates.h"
#include "catalogue/part.h"
#include "listing/listing_composer.h"
#include "lookup/usage_rows.h"
#include "page/page_template.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tarq::cli {

// Loads the program's bundled fonts into the font table without asking anyone: a missing or
// substituted face is refused. False with a one-line reason.
bool LoadListingFonts(std::string& reason);

// The templates listings are composed over: ride control with the chassis diagram, the other
// product groups without one.
struct ListingTemplates {
    // The chassis diagram over its placeholder art.
    ListingTemplates();
    // The chassis art read from the catalogue file's art section at `artOffset` (nothing to
    // read when it is 0). When the art cannot be read, the placeholder stays and the reason is
    // written to `diagnostics`.
    ListingTemplates(std::istream& catalogFile, std::int32_t artOffset, std::ostream& diagnostics);
    const PageTemplate& For(int productGroup) const {
        return productGroup == 0 ? rideControl : other;
    }

    PageTemplate rideControl;
    PageTemplate other;
};

// Composes the `listing` element that starts at `start` in a model's listing text into a
// fresh `composer` whose product group and title are set. The catalogue reader reads from the
// text for the call and is restored afterwards. False with one line in the catalogue's
// diagnostic stream.
bool ComposeListingAt(Catalog& catalog, std::string_view text, std::size_t start,
                      ListingComposer& composer);

// One `listing` element of a listing text, found as the lookup finds them.
struct ListingElement {
    std::size_t start = 0;      // the "<" of "<listing dates="
    std::size_t afterDates = 0; // just after the closing quote of the dates value
    ListingDates dates;
};

std::vector<ListingElement> FindListingElements(std::string_view text);

// The description of a listing element as the lookup reads it: the `d` value directly after
// the dates, entities replaced; "?????" when the element has none there.
std::string ReadListingDescription(Catalog& catalog, std::string_view text,
                                   const ListingElement& element);

struct ListingSweepResult {
    int listings = 0;
    // One line per listing that did not compose:
    // "<group> | <make> | <model> | <product group> | <dates> | <description>: <diagnostic>",
    // names and description in the display form that `tarq list` prints.
    std::vector<std::string> failures;
};

// Composes every listing element of every model, for every product group it has a listing
// text of, in vehicle-index order. Listing texts that cannot be read count as one failed
// listing each.
ListingSweepResult SweepListings(Catalog& catalog, const ListingTemplates& templates);

// The usage search of one part, as FindUsage gives it.
struct PartUsage {
    const Part* part = nullptr;
    bool found = true;      // false: the search stopped at a fault
    std::string diagnostic; // the fault's message without its line end
    UsageRows rows;
};

// The usage search of every part with a bar code, in parts-list order, with the rows and
// results that FindUsage gives for each part alone. One pass over the listing texts of each
// product group serves all its parts, so the cost grows with the text, not with parts × text.
std::vector<PartUsage> SweepUsage(Catalog& catalog);

// "part <MG>: <diagnostic>" for a part whose search failed.
std::string UsageFailureLine(const PartUsage& usage);

// The number of failed listings and failed part searches together.
std::size_t CountFailures(const ListingSweepResult& listings, const std::vector<PartUsage>& usage);

// "checked N listings: F failed; searched P parts: Q failed"
std::string CheckSummary(const ListingSweepResult& listings, const std::vector<PartUsage>& usage);

} // namespace tarq::cli
