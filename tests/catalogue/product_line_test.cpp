/*
 * Checks the fixed set of product lines that a Catalog holds from construction, without loading a
 * file. Lines are looked up by heading and generic noun, added again to provoke the duplicate
 * message, and walked to check their order. The ordering rule, the display name and the category
 * names are also tested directly.
 */
#include "catalogue/catalog.h"
#include "catalogue/product_line.h"
#include "catalogue/text_char_source.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace tarq {
namespace {

// The catalogue is given the addresses of the source and the stream. Both are declared before it,
// so they are constructed earlier and destroyed later than the catalogue that points to them.
class ProductLines : public ::testing::Test {
protected:
    TextCharSource source{""};
    std::ostringstream diagnostics;
    Catalog catalog{&source, &diagnostics};
};

TEST_F(ProductLines, ConstructionAddsEveryLineOnce) {
    // Equal counts here and in the standard table mean that no line was dropped as a duplicate,
    // which the empty diagnostics confirm.
    EXPECT_EQ(catalog.productLines().size(), 45u);
    EXPECT_EQ(StandardProductLines().size(), 45u);
    EXPECT_EQ(diagnostics.str(), "");
    EXPECT_DOUBLE_EQ(catalog.canadianRate(), 1.585521);
}

TEST_F(ProductLines, FindsByHeadingAndExactGenericNoun) {
    const ProductLineSet& lines = catalog.productLines();
    const ProductLine* strut = lines.Find("LUMIVAL[[(REG)]] STRUTS", "strut");
    ASSERT_NE(strut, nullptr);
    EXPECT_STREQ(strut->name, "Lumival Strut");
    EXPECT_EQ(strut->category, 1);

    const ProductLine* lift = lines.Find("SKANDER[[TM]] GAS-CHARGED LIFT SUPPORT", "gas spring");
    ASSERT_NE(lift, nullptr);
    EXPECT_EQ(lift->category, 11);

    // Both texts must match byte for byte: a capital letter, another noun, a missing marker or a
    // trailing blank each make the lookup return null.
    EXPECT_EQ(lines.Find("LUMIVAL[[(REG)]] STRUTS", "Strut"), nullptr);
    EXPECT_EQ(lines.Find("LUMIVAL[[(REG)]] STRUTS", "shock"), nullptr);
    EXPECT_EQ(lines.Find("LUMIVAL STRUTS", "strut"), nullptr);
    EXPECT_EQ(lines.Find("LUMIVAL[[(REG)]] STRUTS ", "strut"), nullptr);
}

TEST_F(ProductLines, DuplicateHeadingIsReportedAndTheFirstStays) {
    // The noun differs from that of the stored line, yet the addition is refused, because the
    // heading alone decides what counts as a duplicate.
    catalog.AddProductLine({"KESTRIN STRUTS", "shock", "Other", 3});
    EXPECT_EQ(diagnostics.str(), "Error adding ProductLine.\n");
    EXPECT_EQ(catalog.productLines().size(), 45u);
    const ProductLine* line = catalog.productLines().FindHeading("KESTRIN STRUTS");
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(line->genericNoun, "strut");
    EXPECT_EQ(line->category, 5);
}

TEST(ProductLine, DisplayNameFallsBackToTheGenericNoun) {
    EXPECT_STREQ(ProductLine("H", "shock", "Lumival Shock", 1).displayName(), "Lumival Shock");
    // A line may be built with a null name, so text meant for display should come from
    // displayName() and not from name.
    EXPECT_STREQ(ProductLine("H", "shock", nullptr, 14).displayName(), "shock");
}

// Headings compare as unsigned bytes with a prefix first, so the set's order does not depend
// on the signedness of char.
TEST(ProductLine, HeadingsOrderByUnsignedBytes) {
    const ProductLineHeadingOrder less;
    const ProductLine ab("AB", "", nullptr, 0);
    const ProductLine abc("ABC", "", nullptr, 0);
    // As an unsigned byte this is 192 and sorts after 'A' (65); as a signed char it would be -64
    // and sort before it.
    const ProductLine high("\xC0", "", nullptr, 0);
    EXPECT_TRUE(less(ab, abc));
    EXPECT_FALSE(less(abc, ab));
    EXPECT_TRUE(less(abc, high));
    // An ordered set needs this: nothing may sort before itself.
    EXPECT_FALSE(less(ab, ab));

    TextCharSource source("");
    std::ostringstream diagnostics;
    Catalog catalog(&source, &diagnostics);
    std::string previous;
    for (const ProductLine& line : catalog.productLines()) {
        // A strict comparison at each step also rules out equal neighbours. The first heading is
        // compared with an empty string.
        EXPECT_LT(previous, line.heading);
        previous = line.heading;
    }
}

TEST(ProductLine, CategoryNames) {
    EXPECT_STREQ(categoryNames[0], "KELVRA");
    EXPECT_STREQ(categoryNames[9], "Mounting Kit");
    EXPECT_STREQ(categoryNames[11], "");
    EXPECT_STREQ(categoryNames[14], "MISC");
    // Every line's category has a heading.
    for (const ProductLine& line : StandardProductLines()) {
        // The category is used as an index into categoryNames, whose last entry checked above is
        // 14.
        EXPECT_GE(line.category, 0) << line.heading;
        EXPECT_LT(line.category, 15) << line.heading;
    }
}

} // namespace
} // namespace tarq
