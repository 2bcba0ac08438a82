/*
 * Finds groups by walking the tree, and reads names and make flags directly by node index.
 */
#include "catalogue/vehicle_index.h"

#include "catalogue/vehicle_tree_walk.h"

namespace tarq {

int FindGroup(const Catalog& catalog, int number) {
    struct FirstNumbered {
        const Catalog& catalog;
        int number;
        int found = kNoIndex;

        TreeStep Group(int group) {
            // Skips the group's makes, so only group nodes are visited.
            if (GroupNumber(catalog, group) != number)
                return TreeStep::kSkip;
            found = group;
            return TreeStep::kStop;
        }
    } walk{catalog, number};
    WalkVehicleTree(catalog, walk);
    return walk.found;
}

const char* NameOf(const Catalog& catalog, int index) {
    return catalog.names().data() + NameOffset(catalog, index);
}

std::int32_t NameOffset(const Catalog& catalog, int index) {
    // One chindex entry serves a whole vindex triplet: index 6 reads entry 2.
    return catalog.chindex()[index / 3];
}

bool OffersMake(const Catalog& catalog, int make, int productGroup) {
    // A steering stabilizer query tests bit 0x100, not its own 0x200.
    const int tested = productGroup == kSteeringStabilizer ? kRideControl : productGroup;
    return (Flags(catalog, make) & ProductGroupFlag(tested)) != 0;
}

} // namespace tarq
