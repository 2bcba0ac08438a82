// KerningTable: the amounts of the pairs set, last write winning, and every other pair unkerned.

#include "page/kerning_table.h"

#include <gtest/gtest.h>

namespace tarq {
namespace {

TEST(KerningTableTest, GivesTheAmountOfEachPairSetAndZeroForEveryOtherPair) {
    KerningTable table;
    table.Set('A', 'V', -152);
    table.Set(0, 255, 7);
    table.Set(255, 0, -9);
    table.Set('T', 0xE9, -40);
    table.Set('A', 'V', -80); // a pair given twice keeps its last amount
    table.Set('A', 'W', 12);

    struct Case {
        std::uint8_t first;
        std::uint8_t second;
        int amount;
    };
    const Case cases[] = {
        {'A', 'V', -80},  {'A', 'W', 12}, {0, 255, 7},   {255, 0, -9},
        {'T', 0xE9, -40}, {'V', 'A', 0},  {'A', 'A', 0}, {0, 0, 0},
        {255, 255, 0},    {'T', 0xE8, 0}, {'B', 'V', 0}, {0xE9, 'T', 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.Amount(c.first, c.second), c.amount)
            << int{c.first} << ',' << int{c.second};
}

TEST(KerningTableTest, AnErasedPairIsUnkernedAndItsRowKeepsTheOthers) {
    KerningTable table;
    table.Set('G', '.', -60);
    table.Set('G', ',', -50);
    table.Erase('G', '.');
    table.Erase('Q', '.'); // a first character without pairs
    EXPECT_EQ(table.Amount('G', '.'), 0);
    EXPECT_EQ(table.Amount('G', ','), -50);
    EXPECT_EQ(table.Amount('Q', '.'), 0);
}

} // namespace
} // namespace tarq
