#include "catalogue/vehicle_index.h"

namespace tarq {

int FindGroup(const Catalog& catalog, int number) {
    const int end = static_cast<int>(catalog.vindex().size());
    for (int group = 0; group < end; group = NextGroup(catalog, group)) {
        if (GroupNumber(catalog, group) == number)
            return group;
    }
    return kNoIndex;
}

const char* NameOf(const Catalog& catalog, int index) {
    return catalog.names().data() + NameOffset(catalog, index);
}

std::int32_t NameOffset(const Catalog& catalog, int index) {
    return catalog.chindex()[index / 3];
}

bool OffersMake(const Catalog& catalog, int make, int productGroup) {
    const int tested = productGroup == kSteeringStabilizer ? kRideControl : productGroup;
    return (Flags(catalog, make) & ProductGroupFlag(tested)) != 0;
}

} // namespace tarq
