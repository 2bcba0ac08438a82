#include "catalogue/parts_list.h"

namespace tarq {

bool PartsList::Insert(const Part& part) {
    return parts_.insert(part).second;
}

PartsList::const_iterator PartsList::FindNumber(std::string_view partNumber) const {
    // A text without digits has no ordinary part; its key would compare against the generic
    // entries by text, which is not the set's order.
    const Part key = Part::NumberKey(partNumber);
    if (key.mgNumber == 0)
        return parts_.end();
    return parts_.find(key);
}

PartsList::const_iterator PartsList::FindGeneric(std::int32_t code) const {
    if (code == 0)
        return parts_.end();
    return parts_.find(Part::GenericKey(code));
}

} // namespace tarq
