#pragma once

// The listing texts the usage walks of all three product groups visit, read through the
// catalogue's cache as a sweep over every part reads them.

#include "catalogue/catalog.h"
#include "catalogue/vehicle_index.h"
#include "catalogue/vehicle_tree_walk.h"

#include <cstdint>
#include <string>

namespace tarq::bench {

// Calls visit(productGroup, group, make, model, text) for every listing text of the usage
// walks, in walk order; each text is released again after its visit. Unreadable texts are
// passed over.
template <typename Visit> void ForEachWalkedText(Catalog& catalog, Visit&& visit) {
    for (int productGroup = 0; productGroup < 3; ++productGroup) {
        ForEachUsageModel(catalog, productGroup, [&](int group, int make, int model) {
            const int slot = ListingSlot(model, productGroup);
            if (const std::string* text = catalog.GetSectionText(slot)) {
                visit(productGroup, group, make, model, *text);
                catalog.ReleaseSectionText(slot);
            }
            return true;
        });
    }
}

// The total size of the texts ForEachWalkedText visits.
std::int64_t WalkedTextBytes(Catalog& catalog);

} // namespace tarq::bench
