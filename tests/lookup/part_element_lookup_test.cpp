/*
 * Checks that PartElementLookup joins part elements in a text with the indices of their numbers in
 * a table, and that ForEachUsageTag agrees with separate searches on 2000 random texts. The
 * expected results of the random test come from FindText, one tag at a time.
 */
#include "lookup/part_element_lookup.h"
#include "lookup/part_elements.h"
#include "lookup/text_search.h"
#include "tests/lookup/fragment_texts_support.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace tarq {
namespace {

using Hits = std::vector<std::pair<std::size_t, std::vector<std::size_t>>>;

// Copies the hits into plain pairs and vectors, which EXPECT_EQ can compare and print.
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
    // One lookup serves all the cases, so anything left over from an earlier text would show up in
    // a later one.
    PartElementLookup lookup(table);
    // An element with a one-letter number is 11 characters long. In the third text the elements
    // start at 0, 11 and 22; C at 11 is unknown and gives no hit, and B at 22 gives both of its
    // indices, 1 and 3.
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

// Every tag the one-pass scan reports is where a block search for that tag alone finds it:
// overlapping starts, tags inside a part number, cut-short tags and an unclosed number.
TEST(ForEachUsageTag, ReportsWhatASearchForEachTagFinds) {
    // Tags also arise where fragments meet: "<", "p mg=" and a quote together start a part
    // element.
    const char* const fragments[] = {"<", "<p mg=\"", "<listing ", "<listing", "<a ",   "<a",  "\"",
                                     "x", "\n",       "/>",        "<<p ",     "p mg=", "<a <"};
    testing::FragmentTexts random(fragments, 24, 90210);
    for (int round = 0; round < 2000; ++round) {
        const std::string text = random.NextPair()[0];
        std::vector<std::size_t> listings;
        std::vector<std::size_t> applications;
        std::vector<std::pair<std::size_t, std::string>> elements;
        ForEachUsageTag(text, [&](UsageTag tag, std::size_t position, std::string_view number) {
            if (tag == UsageTag::kListing)
                listings.push_back(position);
            else if (tag == UsageTag::kApplication)
                applications.push_back(position);
            else
                elements.emplace_back(position, number);
        });

        // Steps on by one character, not by the length of the tag, so that no start is passed
        // over.
        const auto every = [&](std::string_view pattern) {
            std::vector<std::size_t> found;
            for (std::size_t at = FindText(text, pattern, 0); at != std::string::npos;
                 at = FindText(text, pattern, at + 1))
                found.push_back(at);
            return found;
        };
        std::vector<std::pair<std::size_t, std::string>> expected;
        for (std::size_t at : every(kPartElementStart)) {
            // The number runs to the next quote, whatever lies between, so it may contain other
            // tags, and those are expected in their own lists as well.
            const std::size_t value = at + kPartElementStart.size();
            const std::size_t close = text.find('"', value);
            // An unclosed element is the last one, as any later start would bring a quote that
            // closes it.
            if (close != std::string::npos)
                expected.emplace_back(at, text.substr(value, close - value));
        }
        ASSERT_EQ(listings, every(kListingTag)) << text;
        ASSERT_EQ(applications, every(kApplicationTag)) << text;
        ASSERT_EQ(elements, expected) << text;
    }
}

TEST(PartElementLookup, FindsNothingInAnEmptyTable) {
    const PartNumberTable table;
    PartElementLookup lookup(table);
    EXPECT_TRUE(lookup.Find("<p mg=\"A\"/>").empty());
}

} // namespace
} // namespace tarq
