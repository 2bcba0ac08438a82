#include "lookup/part_element_lookup.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace tarq {
namespace {

using Hits = std::vector<std::pair<std::size_t, std::vector<std::size_t>>>;

Hits Found(PartElementLookup& lookup, std::string_view text) {
    Hits hits;
    for (const PartElementHit& hit : lookup.Find(text))
        hits.emplace_back(hit.position,
                          std::vector<std::size_t>(hit.parts.begin(), hit.parts.end()));
    return hits;
}

TEST(PartElementLookup, GivesTheElementsOfKnownNumbersInTextOrderWithAllTheirParts) {
    // "B" is the number of two parts, "C" of none; "AB" shares its start with "A".
    const std::vector<std::string_view> numbers = {"A", "B", "LONGER-THAN-8", "B", "AB"};
    const PartNumberTable table(numbers);
    PartElementLookup lookup(table);
    const struct {
        std::string_view text;
        Hits hits;
    } cases[] = {
        {"", {}},
        {"<p mg=\"C\"/>", {}},
        {"<p mg=\"A\"/><p mg=\"C\"/><p mg=\"B\"/>", {{0, {0}}, {22, {1, 3}}}},
        {"x<p mg=\"LONGER-THAN-8\"/><p mg=\"AB\"/><p mg=\"A\"/>", {{1, {2}}, {24, {4}}, {36, {0}}}},
        // An element without its closing quote ends the elements, as in a plain scan.
        {"<p mg=\"A\"/><p mg=\"B", {{0, {0}}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Found(lookup, c.text), c.hits) << c.text;
}

TEST(PartElementLookup, FindsNothingInAnEmptyTable) {
    const PartNumberTable table;
    PartElementLookup lookup(table);
    EXPECT_TRUE(lookup.Find("<p mg=\"A\"/>").empty());
}

} // namespace
} // namespace tarq
