/*
 * Adds a row of zeros when a first character gets its first pair; erasing only zeroes the amount,
 * so the row stays and later rows keep their numbers.
 */
#include "page/kerning_table.h"

namespace tarq {

void KerningTable::Set(std::uint8_t first, std::uint8_t second, std::int16_t amount) {
    if (rowOf_[first] == kNoRow) {
        rowOf_[first] = static_cast<std::uint16_t>(amounts_.size() / 256);
        amounts_.resize(amounts_.size() + 256, 0);
    }
    amounts_[std::size_t{rowOf_[first]} * 256 + second] = amount;
}

void KerningTable::Erase(std::uint8_t first, std::uint8_t second) {
    if (rowOf_[first] != kNoRow)
        amounts_[std::size_t{rowOf_[first]} * 256 + second] = 0;
}

} // namespace tarq
