/*
 * Labels are compared by address, so equal words in separate headings differ.
 */
#include "listing/listing_row.h"

namespace tarq {

bool ListingRow::IsSameRow(const ListingRow& other) const {
    return label == other.label && left.HoldsSameEntry(other.left) &&
           right.HoldsSameEntry(other.right);
}

} // namespace tarq
