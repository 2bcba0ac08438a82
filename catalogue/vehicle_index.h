#pragma once

// The loaded vehicle index: groups, their makes, the makes' models and the models' listing
// texts; vehicle_tree_walk.h walks them. The catalogue's names, chindex and vindex are the
// tree; a node is the triplet of vindex entries at an index that is a multiple of 3, and every
// index here is such a vindex entry index.
//
//   group: entry 0 the end of its makes, entry 1 its number (bits 0 to 3) and the product
//          group flags of its makes;
//   make:  entry 0 the end of its models (the next make), entry 1 the flags of its models;
//   model: entries 0, 1, 2 the end offsets of its ride-control, steering-stabilizer and
//          lift-support texts.
//
// The functions expect a catalogue whose Load succeeded (its index is checked then) and
// indexes that came from these walks.

#include "catalogue/catalog.h"

#include <cstdint>
#include <string_view>

namespace tarq {

// Product groups: 0 ride control, 1 steering stabilizer, 2 lift support.
inline constexpr int kRideControl = 0;
inline constexpr int kSteeringStabilizer = 1;
inline constexpr int kLiftSupport = 2;

// Group numbers.
inline constexpr int kPassengerCars = 0;
inline constexpr int kLightTrucks = 1;
inline constexpr int kRecreationalVehicles = 2;

inline constexpr int kNoIndex = -1;

// The flag bit of a product group in group and make flags: 0x100, 0x200, 0x400; 0 for any
// other number.
constexpr int ProductGroupFlag(int productGroup) {
    return productGroup >= 0 && productGroup <= 2 ? 0x100 << productGroup : 0;
}

// A product group's name as `tarq check` names it in its lines: "ride control", "steering
// stabilizer", "lift support"; empty for any other number.
constexpr std::string_view ProductGroupName(int productGroup) {
    constexpr std::string_view kNames[] = {"ride control", "steering stabilizer", "lift support"};
    return productGroup >= 0 && productGroup <= 2 ? kNames[productGroup] : std::string_view();
}

// The first group, in file order, whose number is `number`; kNoIndex when there is none.
int FindGroup(const Catalog& catalog, int number);

// The index of the group after `group`, or vindex().size() after the last.
inline int NextGroup(const Catalog& catalog, int group) {
    return catalog.vindex()[group];
}
inline int GroupNumber(const Catalog& catalog, int group) {
    return catalog.vindex()[group + 1] & 15;
}

inline int FirstChild(int index) {
    return index + 3;
}
// The end of a group's makes or of a make's models.
inline int EndOfChildren(const Catalog& catalog, int index) {
    return catalog.vindex()[index];
}
inline int NextMake(const Catalog& catalog, int make) {
    return catalog.vindex()[make];
}
inline int NextModel(int model) {
    return model + 3;
}
inline int Flags(const Catalog& catalog, int index) {
    return catalog.vindex()[index + 1];
}

// The node's name: a NUL-terminated text in the names block. The pointer identifies the
// node, so equal names of different nodes stay apart.
const char* NameOf(const Catalog& catalog, int index);
// The offset of the node's name in the names block.
std::int32_t NameOffset(const Catalog& catalog, int index);

// Whether the model has a listing text of the product group.
inline bool HasListing(const Catalog& catalog, int model, int productGroup) {
    const std::vector<std::int32_t>& vindex = catalog.vindex();
    return vindex[model + productGroup] > vindex[model + productGroup - 1];
}
// The slot whose section text is the model's listing text of the product group.
inline int ListingSlot(int model, int productGroup) {
    return model + productGroup;
}

// Whether the make list for the product group offers this make. Steering stabilizer makes are
// the ride-control makes, since the steering choice is made after the make.
bool OffersMake(const Catalog& catalog, int make, int productGroup);

} // namespace tarq
