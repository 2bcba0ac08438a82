#pragma once

// The kerning pairs of one face, looked up once per pair of adjacent characters while text is
// laid out. Each first character with any pair has a row of 256 amounts, one per second
// character, so a look-up is two array reads instead of a search.

#include <array>
#include <cstdint>
#include <vector>

namespace tarq {

class KerningTable {
public:
    // Sets the kerning of the pair (first, second), design units.
    void Set(std::uint8_t first, std::uint8_t second, std::int16_t amount);
    // Makes the pair unkerned.
    void Erase(std::uint8_t first, std::uint8_t second);

    // The kerning of the pair in design units, 0 when the pair is not kerned.
    int Amount(std::uint8_t first, std::uint8_t second) const {
        const std::uint16_t row = rowOf_[first];
        return row == kNoRow ? 0 : amounts_[std::size_t{row} * 256 + second];
    }

private:
    static constexpr std::uint16_t kNoRow = 0xFFFF;

    std::array<std::uint16_t, 256> rowOf_ = MakeEmptyRows();
    // 256 amounts per row, in the order the rows were made.
    std::vector<std::int16_t> amounts_;

    static constexpr std::array<std::uint16_t, 256> MakeEmptyRows() {
        std::array<std::uint16_t, 256> rows{};
        rows.fill(kNoRow);
        return rows;
    }
};

} // namespace tarq
