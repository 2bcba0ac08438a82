/*
 * Checks that PartNumberTable finds the indices of all entries equal to a number, in ascending
 * order, and nothing for numbers that only share a beginning with an entry.
 */
#include "lookup/part_number_table.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tarq {
namespace {

using Indices = std::vector<std::size_t>;

Indices Found(const PartNumberTable& table, std::string_view number) {
    const auto found = table.Find(number);
    return Indices(found.begin(), found.end());
}

TEST(PartNumberTable, FindsEveryIndexOfExactlyTheNumberAskedFor) {
    using namespace std::string_view_literals;
    // Numbers that share their first characters, longer and shorter than the part of a number
    // a slot keeps, one with a NUL after a shorter one's characters, and repeats.
    const std::vector<std::string_view> numbers = {
        "1234", "1234A",  "ABCDEFGH1", "ABCDEFGH2", "ABCDEFGH", "1234",
        "AB"sv, "AB\0"sv, "",          "ABCDEFGH2", "1234",     "ABCDEFG"};
    const PartNumberTable table(numbers);
    // The sv suffix keeps the NULs: without it, "AB\0" would become a view of two characters, the
    // same as "AB".
    const struct {
        std::string_view number;
        Indices indices;
    } cases[] = {
        {"1234", {0, 5, 10}},  {"1234A", {1}},    {"ABCDEFGH1", {2}},
        {"ABCDEFGH2", {3, 9}}, {"ABCDEFGH", {4}}, {"ABCDEFG", {11}},
        {"AB"sv, {6}},         {"AB\0"sv, {7}},   {"", {8}},
        {"123", {}},           {"1234B", {}},     {"ABCDEFGH3", {}},
        {"ABCDEFGH12", {}},    {"AB\0\0"sv, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Found(table, c.number), c.indices) << c.number;
}

TEST(PartNumberTable, KeepsManyNumbersApart) {
    std::vector<std::string> texts;
    // 7919 is prime and does not divide 100000, so the products differ modulo 100000 for all 5000
    // values of i. Each text is therefore unique and must give just its own index.
    for (int i = 0; i < 5000; ++i)
        texts.push_back("P" + std::to_string(i * 7919 % 100000) + (i % 3 == 0 ? "-LONGER" : ""));
    // These views point into `texts`, which must not change from here on.
    const std::vector<std::string_view> numbers(texts.begin(), texts.end());
    const PartNumberTable table(numbers);
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(Found(table, texts[i]), Indices{i}) << texts[i];
    // Every number starts with P, but none is P alone.
    EXPECT_TRUE(table.Find("P").empty());
    EXPECT_TRUE(PartNumberTable().Find("P1").empty());
    EXPECT_TRUE(PartNumberTable(std::vector<std::string_view>{}).Find("").empty());
}

} // namespace
} // namespace tarq
