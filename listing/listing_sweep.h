#pragma once

// Composing every listing of the catalogue, as `tarq check` does: every listing element of
// every model and product group, over the templates listings are composed over.

#include "catalogue/catalog.h"
#include "catalogue/catalog_readers.h"
#include "lookup/usage_sweep.h"
#include "page/page_template.h"

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace tarq {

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

struct ListingSweepResult {
    int listings = 0;
    // One line per listing that did not compose, in catalogue text:
    // "<group> | <make> | <model> | <product group> | <dates> | <description>: <diagnostic>",
    // names and description in display form (inline markers replaced, plus separators
    // expanded).
    std::vector<std::string> failures;
};

// Composes every listing element of every model, for every product group it has a listing
// text of, in vehicle-index order. Listing texts that cannot be read count as one failed
// listing each. The fonts must have been loaded.
ListingSweepResult SweepListings(Catalog& catalog, const ListingTemplates& templates);

// The same sweep over the readers of one catalogue, one thread per reader: the listing texts
// are shared out in small runs, and the result is the one-reader result, in the same order.
ListingSweepResult SweepListings(CatalogReaders& readers, const ListingTemplates& templates);

// What `tarq check` sweeps: every listing composed and every part with a bar code searched.
struct CheckSweepResult {
    ListingSweepResult listings;
    std::vector<PartUsage> usage;
};

// Both sweeps over the readers of one catalogue, with the results of SweepListings and
// SweepUsage run one after the other. On several readers they run side by side: the threads
// compose listings whenever the usage sweep would have them wait for each other, so no thread
// waits until the listings run out.
CheckSweepResult SweepCheck(CatalogReaders& readers, const ListingTemplates& templates,
                            UsageSweepRows rows);

} // namespace tarq
