#pragma once

// The one walk over the vehicle tree: groups in file order, each group's makes, each make's
// models and each model's listing texts by product group, with a visitor told of every node.
// A visitor has any of these members; a missing one enters every node of its level:
//
//   TreeStep Group(int group);
//   TreeStep Make(int group, int make);
//   TreeStep Model(int group, int make, int model);
//   TreeStep ListingText(int group, int make, int model, int productGroup);
//
// ListingText is called for the product groups 0, 1, 2 the model has a listing text of. Each
// answer enters the node (walks its children), skips them, or stops the whole walk. Indexes are
// vindex entry indexes as in vehicle_index.h; the catalogue must have loaded.

#include "catalogue/catalog.h"
#include "catalogue/vehicle_index.h"

namespace tarq {

enum class TreeStep { kEnter, kSkip, kStop };

namespace vehicle_tree_detail {

template <typename Visitor>
TreeStep ListingTexts(Visitor& visitor, const Catalog& catalog, int group, int make, int model) {
    if constexpr (requires { visitor.ListingText(group, make, model, 0); }) {
        for (int productGroup = kRideControl; productGroup <= kLiftSupport; ++productGroup) {
            if (HasListing(catalog, model, productGroup) &&
                visitor.ListingText(group, make, model, productGroup) == TreeStep::kStop)
                return TreeStep::kStop;
        }
    }
    return TreeStep::kEnter;
}

template <typename Visitor> TreeStep GroupStep(Visitor& visitor, int group) {
    if constexpr (requires { visitor.Group(group); })
        return visitor.Group(group);
    return TreeStep::kEnter;
}

template <typename Visitor> TreeStep MakeStep(Visitor& visitor, int group, int make) {
    if constexpr (requires { visitor.Make(group, make); })
        return visitor.Make(group, make);
    return TreeStep::kEnter;
}

template <typename Visitor> TreeStep ModelStep(Visitor& visitor, int group, int make, int model) {
    if constexpr (requires { visitor.Model(group, make, model); })
        return visitor.Model(group, make, model);
    return TreeStep::kEnter;
}

} // namespace vehicle_tree_detail

// Walks the models of one make of `group` (and their listing texts). False when the visitor
// stopped the walk.
template <typename Visitor>
bool WalkModels(const Catalog& catalog, int group, int make, Visitor& visitor) {
    using namespace vehicle_tree_detail;
    const int end = EndOfChildren(catalog, make);
    for (int model = FirstChild(make); model < end; model = NextModel(model)) {
        const TreeStep step = ModelStep(visitor, group, make, model);
        if (step == TreeStep::kStop)
            return false;
        if (step == TreeStep::kEnter &&
            ListingTexts(visitor, catalog, group, make, model) == TreeStep::kStop)
            return false;
    }
    return true;
}

// Walks the makes of one group and everything below them. False when the visitor stopped.
template <typename Visitor> bool WalkMakes(const Catalog& catalog, int group, Visitor& visitor) {
    using namespace vehicle_tree_detail;
    const int end = EndOfChildren(catalog, group);
    for (int make = FirstChild(group); make < end; make = NextMake(catalog, make)) {
        const TreeStep step = MakeStep(visitor, group, make);
        if (step == TreeStep::kStop)
            return false;
        if (step == TreeStep::kEnter && !WalkModels(catalog, group, make, visitor))
            return false;
    }
    return true;
}

// Walks the whole tree. False when the visitor stopped the walk.
template <typename Visitor> bool WalkVehicleTree(const Catalog& catalog, Visitor& visitor) {
    using namespace vehicle_tree_detail;
    const int end = static_cast<int>(catalog.vindex().size());
    for (int group = 0; group < end; group = NextGroup(catalog, group)) {
        const TreeStep step = GroupStep(visitor, group);
        if (step == TreeStep::kStop)
            return false;
        if (step == TreeStep::kEnter && !WalkMakes(catalog, group, visitor))
            return false;
    }
    return true;
}

// Calls visit(group, make, model) for every model of the usage walk of a product group: every
// group in file order, every make whose flags have the product group's bit, every model with a
// listing text of the product group. A false result of visit ends the walk and is returned.
template <typename Visit>
bool ForEachUsageModel(const Catalog& catalog, int productGroup, Visit&& visit) {
    struct UsageWalk {
        const Catalog& catalog;
        int productGroup;
        Visit& visit;

        TreeStep Make(int, int make) const {
            return (Flags(catalog, make) & ProductGroupFlag(productGroup)) != 0 ? TreeStep::kEnter
                                                                                : TreeStep::kSkip;
        }
        TreeStep Model(int group, int make, int model) const {
            if (HasListing(catalog, model, productGroup) && !visit(group, make, model))
                return TreeStep::kStop;
            return TreeStep::kSkip;
        }
    } walk{catalog, productGroup, visit};
    return WalkVehicleTree(catalog, walk);
}

} // namespace tarq
