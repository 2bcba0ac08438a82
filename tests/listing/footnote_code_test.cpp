/*
 * Checks how ParseFootnoteToken turns a footnote token into a code, a sort key, the part of the
 * code that is shown and a symbol flag, and which tokens it refuses. Both tests walk a table and
 * trace each token, so a failure names its row.
 */
#include "listing/footnote_code.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tarq {
namespace {

struct TokenCase {
    std::string token;
    std::string code;
    std::int32_t sortKey;
    std::string shown;
    bool symbol;
};

TEST(FootnoteCodeTest, ExpandsEveryTokenShape) {
    // A letter after the number does not count in the sort key, so f12a sorts as 12, and a number
    // too large for 32 bits stops at 2147483647.
    const std::vector<TokenCase> cases = {
        {"f7", "7", 7, "7", false},
        {"f12", "12", 12, "12", false},
        {"f12a", "12a", 12, "12a", false},
        {"x7", "7", 7, "7", false}, // the first character is dropped whatever it is
        {"f0Q0", "0Q0", 10050, "Q0", false},
        {"f0Q3", "0Q3", 10053, "Q3", false},
        {"f0Q9", "0Q9", 10059, "Q9", false},
        {"fDOT_FOUR", "x", 10000, "x", true},
        {"fDOT_ONE", "t", 10010, "t", true},
        {"fDOT_TWO", "tt", 10020, "tt", true},
        {"fEQQ", "y", 10030, "y", true},
        {"fQQ", "k", 10040, "k", true},
        {"fSQ", "v", 10050, "v", true},
        {"fSQ.99.SQ", "v99v", 10060, "v99v", true},
        {"fTS01", "ll", 10070, "ll", true},
        {"f99999999999", "99999999999", 2147483647, "99999999999", false},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.token);
        FootnoteCode result;
        ASSERT_TRUE(ParseFootnoteToken(c.token, result));
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.sortKey, c.sortKey);
        // For f0Q3 the code is 0Q3 and shownStart skips the zero, leaving Q3.
        EXPECT_EQ(result.code.substr(result.shownStart), c.shown);
        EXPECT_EQ(result.symbol, c.symbol);
    }
}

// A different first letter passes in x7 above, but not in gDOT_ONE.
TEST(FootnoteCodeTest, RefusesMalformedTokens) {
    const std::vector<std::string> refused = {
        "",       "f",        "f07", "f0Q", "f0Q12", "f0QA", "f0X3", "fTS02",    "fDOT_FIVE",
        "fSQ.99", "gDOT_ONE", "fsq", "fA",  "fSQ ",  "fEQ",  "fQQQ", "fDOT_ONE2"};
    for (const std::string& token : refused) {
        SCOPED_TRACE(token);
        FootnoteCode result;
        EXPECT_FALSE(ParseFootnoteToken(token, result));
    }
}

} // namespace
} // namespace tarq
