#pragma once

// One list that a lookup step offers: the makes of a group, the models of a make, or the year
// ranges of a model's listing text.

#include <vector>

namespace tarq {

class LookupList {
public:
    LookupList() = default;
    virtual ~LookupList() = default;
    LookupList(const LookupList&) = default;
    LookupList& operator=(const LookupList&) = default;

    void Clear() {
        index = -1;
        names.clear();
        chosen = -1;
    }

    // A vindex entry index: the group triplet for the make list, the make triplet for the
    // model list, the listing slot for the years list; -1 when cleared.
    int index = -1;
    // NUL-terminated names; the make and model names point into the catalogue's names block,
    // so two makes with equal names are still told apart by their pointers.
    std::vector<const char*> names;
    // The chosen entry, -1 for none.
    int chosen = -1;
};

} // namespace tarq
