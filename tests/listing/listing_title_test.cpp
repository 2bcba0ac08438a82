/*
 * Checks the title of a listing in two stages: the rule that strips a trailing "(Also See ...)"
 * from a name, then the layout built from make, model, dates and description. The layout tests
 * build into a TextElement and read its text back, either as plain lines or as runs with font and
 * position. Laying out words needs font data, so the suite loads the test fonts before its first
 * test.
 */
#include "listing/listing_title.h"
#include "page/page_units.h"
#include "tests/listing/footnote_layout_support.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tarq {
namespace {

using testing::LaidRun;
using testing::ReadLines;
using testing::ReadRuns;

// The reference is cut only if a name and a blank stand before it, the spelling matches in case,
// and a closing parenthesis ends it. "(Imports)" stays because only the last group goes.
TEST(ListingTitleTest, DropsOnlyATrailingCrossReference) {
    struct Case {
        const char* name;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"Fendrick (Also See Marlow)", "Fendrick"},
        {"Fendrick Motor (Also See Marlow, Tessin)", "Fendrick Motor"},
        {"AB (Also See X)", "AB"},
        {"A (Also See X)", "A"},
        {" (Also See X)", " (Also See X)"}, // the blank alone is too short a name
        {"(Also See Marlow)", "(Also See Marlow)"},
        {"Fendrick(Also See Marlow)", "Fendrick(Also See Marlow)"},
        {"Fendrick (also see Marlow)", "Fendrick (also see Marlow)"},
        {"Fendrick (Imports) (Also See Marlow)", "Fendrick (Imports) (Also See Marlow)"},
        {"Fendrick (Also See", "Fendrick (Also See"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithoutCrossReference(c.name), c.shown) << c.name;
}

class ListingTitleLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(testing::LoadTestFonts()); }
};

TEST_F(ListingTitleLayoutTest, LaysOutMakeModelDatesAndDescription) {
    TextElement title;
    BuildListingTitle(title, "Fendrick (Also See Marlow)", "Alto (Also See Brio)",
                      ListingDates(1995, 1998), "Front+-Exc. Sport");
    // Both names lose their reference, the closing year shrinks to two digits, and "+-" becomes a
    // dash between blanks.
    EXPECT_EQ(ReadLines(title.Text()),
              (std::vector<std::string>{"Fendrick \x97 Alto", "1995-98   Front \x97 Exc. Sport"}));

    const std::vector<LaidRun> runs = ReadRuns(title.Text());
    EXPECT_EQ(runs.front().font, 0);
    EXPECT_EQ(runs.front().y, 0);
    EXPECT_EQ(runs.back().y, Points(15));
    EXPECT_EQ(runs.back().font, 2) << "the clause after the dash is set in the regular weight";
}

TEST_F(ListingTitleLayoutTest, LeavesOutWhatIsMissing) {
    TextElement noModel;
    BuildListingTitle(noModel, "Fendrick", "", ListingDates(), "Shocks");
    // Without a model the dash goes too, and without dates the description opens its line with no
    // gap.
    EXPECT_EQ(ReadLines(noModel.Text()), (std::vector<std::string>{"Fendrick", "Shocks"}));

    TextElement months;
    // The months follow the years in the arguments: 3 belongs to 1995 and 6 to 1998. Once months
    // are given, both years are shown with two digits.
    BuildListingTitle(months, "Fendrick", "Alto", ListingDates(1995, 1998, 3, 6), "Shocks");
    EXPECT_EQ(ReadLines(months.Text())[1], "Mar 95-Jun 98   Shocks");
}

// Continuation lines of the model start under the model, those of the description under the
// description.
TEST_F(ListingTitleLayoutTest, WrapsUnderTheModelAndUnderTheDescription) {
    const std::string longText = "Grand Touring Wagon with the optional sport suspension package "
                                 "and load leveling on both axles of the rear";
    TextElement title;
    BuildListingTitle(title, "Fendrick", longText, ListingDates(1995, 1998), longText);
    const std::vector<LaidRun> runs = ReadRuns(title.Text());

    const LaidRun* model = nullptr;
    const LaidRun* description = nullptr;
    std::vector<const LaidRun*> lineStarts;
    // Model and description are the same text, which holds "Grand" once, so the first hit starts
    // the model and the next one the description. A change of y marks a new line; the title's
    // first line is not collected, as no run precedes it.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (model == nullptr && runs[i].text == "Grand")
            model = &runs[i];
        else if (model != nullptr && runs[i].text == "Grand")
            description = &runs[i];
        if (i > 0 && runs[i].y != runs[i - 1].y)
            lineStarts.push_back(&runs[i]);
    }
    ASSERT_NE(model, nullptr);
    ASSERT_NE(description, nullptr);
    ASSERT_GE(lineStarts.size(), 3u);
    std::size_t checked = 0;
    for (const LaidRun* start : lineStarts) {
        if (start->y == description->y) {
            EXPECT_EQ(start->x, 0) << "the dates open the second line";
            continue;
        }
        EXPECT_EQ(start->x, start->y < description->y ? model->x : description->x) << start->text;
        ++checked;
    }
    // The line opened by the dates is skipped above, so this makes sure that wrapped lines were
    // really compared.
    EXPECT_GE(checked, 2u);
}

} // namespace
} // namespace tarq
