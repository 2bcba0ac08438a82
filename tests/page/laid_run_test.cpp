#include "page/laid_run.h"
#include "page/page_units.h"
#include "page/styled_text.h"
#include "page/text_element.h"
#include "tests/page/synthetic_fonts.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tarq {
namespace {

using testing::kBlankAdvance;
using testing::kGlyphAdvance;
using testing::kKernBlankA;

// Font table entries of the synthetic faces: Arial 10 pt and the dingbat font 10 pt, both 200
// page units per design unit.
constexpr int kArial = 4;
constexpr int kDingbats = 5;
constexpr std::int32_t kSize = 200;
constexpr std::int32_t kLeading = Points(12);

class LaidRunTest : public ::testing::Test {
protected:
    void SetUp() override { testing::LoadSyntheticFonts(); }

    // The runs of the block that `fill` builds, as SetText finishes it.
    static std::vector<LaidRun> Runs(const std::function<void(StyledText&)>& fill) {
        StyledText block(kArial, kLeading, 0);
        fill(block);
        TextElement element;
        element.SetText(block);
        return ReadLaidRuns(element.Text());
    }
};

TEST_F(LaidRunTest, ReadsEachRunWithItsFontPlaceAndEnd) {
    const std::vector<LaidRun> runs = Runs([](StyledText& block) {
        block.AppendChars("w/ 2");
        block.SetFont(kDingbats);
        block.AppendChars("9");
        block.NewLine(1);
        block.SetFont(kArial);
        block.AppendChars("Lift");
    });
    ASSERT_EQ(runs.size(), 3u);
    const std::int32_t arialEnd = (3 * kGlyphAdvance + kBlankAdvance) * kSize;
    EXPECT_EQ(runs[0].text, "w/ 2");
    EXPECT_EQ(runs[0].endX, arialEnd);
    EXPECT_FALSE(runs[0].dingbat);
    EXPECT_EQ(runs[1].font, kDingbats);
    EXPECT_EQ(runs[1].x, arialEnd) << "another font is not kerned";
    EXPECT_EQ(runs[1].endX, arialEnd + kGlyphAdvance * kSize);
    EXPECT_TRUE(runs[1].dingbat);
    EXPECT_EQ(runs[2].x, 0);
    EXPECT_EQ(runs[2].y, kLeading);
}

// A blank goes only where a run starts to the right of the previous run's end; a run kerned
// against the one before it starts a little left of that end and is joined to it.
TEST_F(LaidRunTest, JoinsRunsWithABlankOnlyAtAGap) {
    struct Case {
        const char* name;
        std::function<void(StyledText&)> fill;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"kerned against the blanks before it",
         [](StyledText& block) {
             block.AppendChars("1991-97   ");
             block.AppendChars("All");
         },
         {"1991-97   All"}},
        {"a run longer than 256 characters, kerned at the split",
         [](StyledText& block) { block.AppendChars(std::string(255, 'x') + "AVx"); },
         {std::string(255, 'x') + "AVx"}},
        {"another font right at the end",
         [](StyledText& block) {
             block.AppendChars("w/ 2");
             block.SetFont(kDingbats);
             block.AppendChars("9");
         },
         {"w/ 29"}},
        {"the gap a blank between words leaves",
         [](StyledText& block) { block.AppendTokens("two words"); },
         {"two words"}},
        {"a pen moved right",
         [](StyledText& block) {
             block.AppendChars("A");
             block.SetPosition(0, Points(3), 0);
             block.AppendChars("B");
         },
         {"A B"}},
        {"a new baseline",
         [](StyledText& block) {
             block.AppendChars("one");
             block.NewLine(1);
             block.AppendChars("two");
         },
         {"one", "two"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JoinRunLines(Runs(c.fill)), c.lines);
    }

    // The kerned title really starts left of the previous end.
    const std::vector<LaidRun> kerned = Runs([](StyledText& block) {
        block.AppendChars("97 ");
        block.AppendChars("All");
    });
    ASSERT_EQ(kerned.size(), 2u);
    EXPECT_EQ(kerned[1].x, kerned[0].endX + kKernBlankA * kSize);
    EXPECT_FALSE(HasGapBefore(kerned[0], kerned[1]));
}

} // namespace
} // namespace tarq
