#pragma once

// The parts list: every part of the catalogue in the parts-list order (generic entries first
// by code, then ordinary parts by number and part-number text).

#include "catalogue/part.h"

#include <cstdint>
#include <set>
#include <string_view>

namespace tarq {

class PartsList {
public:
    using Parts = std::set<Part, PartOrder>;
    using const_iterator = Parts::const_iterator;
    using const_reverse_iterator = Parts::const_reverse_iterator;

    // Inserts a copy; false when an entry with the same key is already there.
    bool Insert(const Part& part);

    // The entry with the key of `key` (mgNumber, generic and MG filled as by Part::NumberKey
    // or Part::GenericKey), or end(). A key with neither a number nor a generic code (a part
    // number without digits) has no entry: it gives end().
    const_iterator Find(const Part& key) const;
    // The ordinary part with this part-number text, or end().
    const_iterator FindNumber(std::string_view partNumber) const;
    // The generic entry with this code, or end().
    const_iterator FindGeneric(std::int32_t code) const;

    std::size_t size() const { return parts_.size(); }
    bool empty() const { return parts_.empty(); }
    const_iterator begin() const { return parts_.begin(); }
    const_iterator end() const { return parts_.end(); }
    const_reverse_iterator rbegin() const { return parts_.rbegin(); }
    const_reverse_iterator rend() const { return parts_.rend(); }

private:
    Parts parts_;
};

} // namespace tarq
