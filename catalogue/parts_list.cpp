#include "catalogue/parts_list.h"

namespace tarq {

bool PartsList::Insert(const Part& part) {
    return parts_.insert(part).second;
}

PartsList::const_iterator PartsList::Find(const Part& key) const {
    // Every entry has a number or a generic code. A key with neither would be compared with
    // the generic entries by its text, which is not the order of the set, and could land on
    // one of them.
    if (key.mgNumber == 0 && key.generic == 0)
        return parts_.end();
    return parts_.find(key);
}

PartsList::const_iterator PartsList::FindNumber(std::string_view partNumber) const {
    return Find(Part::NumberKey(partNumber));
}

PartsList::const_iterator PartsList::FindGeneric(std::int32_t code) const {
    return Find(Part::GenericKey(code));
}

} // namespace tarq
