#include "lookup/text_search.h"
#include "lookup/usage_tags.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace tarq {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// The last occurrence at or before `position`, the slow and obvious way.
std::size_t LastByHand(std::string_view text, std::string_view pattern, std::size_t position) {
    for (std::size_t start = std::min(position, text.size()) + 1; start-- > 0;) {
        if (text.substr(start).starts_with(pattern))
            return start;
    }
    return npos;
}

TEST(OccurrenceIndex, AnswersEveryPositionInAnyOrder) {
    struct Case {
        std::string_view text;
        std::string_view pattern;
    };
    const Case cases[] = {
        {"<listing a\n<a x<a y\n<listing b<a z", "<a "},
        {"<listing a\n<a x<a y\n<listing b<a z", "<listing "},
        {"aaaa", "aa"},            // overlapping occurrences
        {"no tags at all", "<a "}, // none
        {"<a ", "<a "},            // the whole text
        {"x<a", "<a "},            // cut short at the end
    };
    std::mt19937 random(5);
    for (const Case& c : cases) {
        // Every position once and one beyond the end, increasing, decreasing and shuffled,
        // each order over a fresh index and then all three over one index.
        std::vector<std::size_t> increasing(c.text.size() + 2);
        std::iota(increasing.begin(), increasing.end(), std::size_t{0});
        std::vector<std::size_t> decreasing(increasing.rbegin(), increasing.rend());
        std::vector<std::size_t> shuffled = increasing;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        OccurrenceIndex shared(c.text, c.pattern);
        for (const auto* order : {&increasing, &decreasing, &shuffled}) {
            OccurrenceIndex fresh(c.text, c.pattern);
            for (std::size_t position : *order) {
                const std::size_t expected = LastByHand(c.text, c.pattern, position);
                EXPECT_EQ(fresh.LastAtOrBefore(position), expected)
                    << c.text << " / " << c.pattern << " at " << position;
                EXPECT_EQ(shared.LastAtOrBefore(position), expected)
                    << c.text << " / " << c.pattern << " at " << position;
            }
        }
        EXPECT_EQ(shared.LastAtOrBefore(npos), LastByHand(c.text, c.pattern, npos)) << c.text;
    }
}

// One UsageTags kept across texts answers for the text it is asked about, not the one before.
TEST(UsageTags, AnswersForTheTextItIsAskedAbout) {
    const std::string first = "<listing dates=\"2001\">\n<a loc=\"FRONT\">\n<p mg=\"1\"/>\n";
    const std::string second = "<a x\n<listing dates=\"3/1999-2000\" d=\"y\">\n<p mg=\"1\"/>\n";
    UsageTags tags;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(tags.ListingAtOrBefore(first, first.size()), 0u);
        EXPECT_EQ(tags.ApplicationAtOrBefore(first, first.size()), first.find("<a "));
        std::size_t quote = 0;
        ListingDates dates;
        EXPECT_TRUE(tags.ReadDates(first, 0, quote, dates));
        EXPECT_EQ(quote, first.find('"'));
        EXPECT_EQ(dates.fromYear, 2001);

        EXPECT_EQ(tags.ListingAtOrBefore(second, second.size()), second.find("<listing "));
        EXPECT_EQ(tags.ApplicationAtOrBefore(second, second.size()), 0u);
        EXPECT_TRUE(tags.ReadDates(second, second.find("<listing "), quote, dates));
        EXPECT_EQ(quote, second.find('"'));
        EXPECT_EQ(dates.fromMonth, 3);
        EXPECT_EQ(dates.toYear, 2000);
        // A position that is not a listing tag of this text has no dates, even right after
        // a listing whose dates were read.
        EXPECT_FALSE(tags.ReadDates(second, 0, quote, dates));
        EXPECT_EQ(dates, ListingDates());
        EXPECT_FALSE(tags.ReadDates(second, npos, quote, dates));
    }
    // An empty text has no tags.
    EXPECT_EQ(tags.ListingAtOrBefore("", 0), npos);
    EXPECT_EQ(tags.ApplicationAtOrBefore("", 5), npos);
}

} // namespace
} // namespace tarq
