/*
 * Exercises a page template, which is art with eight label words around it, through placement,
 * extent, drawing and hiding. The labels take their positions from the art's extent when
 * ShowLabels(true) first builds them, so a test that needs other art sets its bounds before that
 * call. Drawing is observed through a renderer that records calls instead of painting. The suite
 * loads the test fonts first, since the words are measured.
 */
#include "page/page_template.h"
#include "page/page_units.h"
#include "page/renderer.h"
#include "page/run_text.h"
#include "tests/listing/footnote_layout_support.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tarq {
namespace {

class PageTemplateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(testing::LoadTestFonts()); }
};

using testing::LaidRun;
using testing::ReadRuns;

class RecordingRenderer : public Renderer {
public:
    RecordingRenderer() : Renderer(72, 72) {
        // The visible area reaches 10000 points each way from the origin, far beyond anything the
        // drawing tests place.
        SetVisible({-Points(10000), -Points(10000), Points(10000), Points(10000)});
    }
    PageColour SetTextColor(PageColour colour) override { return colour; }
    void RenderRule(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                    PageColour) override {}
    void RenderRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                    std::int32_t fill, std::int32_t, PageColour) override {
        // Corners and fill are pushed together, so equal indexes in the two vectors belong to one
        // call.
        rects.push_back({left, top, right, bottom});
        fills.push_back(fill);
    }
    void RenderLineArt(std::int32_t x, std::int32_t y, const char*, const float*,
                       const PageRect*) override {
        art.push_back({x, y});
    }
    void RenderText(std::int32_t, std::int32_t, std::uint32_t, const std::uint32_t*) override {
        ++texts;
    }

    std::vector<PageRect> rects;
    std::vector<std::int32_t> fills;
    std::vector<PagePoint> art;
    int texts = 0;
};

struct LabelCase {
    const char* name;
    PageRect artExtent;
    std::int32_t half;     // how far the words stand from the centre
    std::int32_t upperTop; // baseline of the upper pair's first line
    std::int32_t lowerTop; // baseline of the lower pair's first line
};

// Each word ends (left column) or starts (right column) `half` from the centre; the pairs stand
// three eighths of the art's height above and below it, one 9 pt line apart.
TEST_F(PageTemplateTest, PlacesLabelsAroundTheArt) {
    // The columns stand 3 pt outside the art: 36 / 2 + 3 = 21. Three eighths of 72 is 27, and both
    // first baselines lie 1 pt higher than that: -27 - 1 = -28 and 27 - 1 = 26. For a height of
    // 200 the distance is 75, hence -76 and 74.
    const std::vector<LabelCase> cases = {
        {"placeholder 36 x 72 pt", {}, Points(21), -Points(28), Points(26)},
        {"art 100 x 200 pt",
         {-Points(50), -Points(100), Points(50), Points(100)},
         Points(53),
         -Points(76),
         Points(74)},
        // Three times this height does not fit in 32 bits.
        {"art 40 x 20000 pt",
         {-Points(20), -Points(10000), Points(20), Points(10000)},
         Points(23),
         -Points(7501),
         Points(7499)},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.name);
        PageTemplate pageTemplate;
        // An empty extent in the table leaves the template's own placeholder art in place.
        if (!c.artExtent.IsEmpty())
            pageTemplate.Art().SetBounds(c.artExtent, PagePoint{});
        pageTemplate.ShowLabels(true);

        const std::vector<LaidRun> runs = ReadRuns(pageTemplate.Labels().Text());
        ASSERT_EQ(runs.size(), 8u);
        const char* words[] = {"Front", "Front", "Left", "Right", "Rear", "Rear", "Left", "Right"};
        const std::int32_t lines[] = {c.upperTop, c.upperTop + Points(9), c.lowerTop,
                                      c.lowerTop + Points(9)};
        // Runs come two to a line, left before right, so i / 2 picks the line: run 5 is the
        // right-hand "Rear" at lines[2], the lower pair's first baseline. Words in the left column
        // are aligned by their end, so endX is compared there.
        for (std::size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(runs[i].text, words[i]);
            EXPECT_EQ(runs[i].font, 11);
            EXPECT_EQ(runs[i].y, lines[i / 2]);
            if (i % 2 == 0)
                EXPECT_EQ(runs[i].endX, -c.half);
            else
                EXPECT_EQ(runs[i].x, c.half);
        }
        EXPECT_EQ(pageTemplate.Extent(),
                  Union(pageTemplate.Art().Extent(), pageTemplate.Labels().Extent()));
        // The labels reach past the art on the left, so an extent that merely repeated the art's
        // would fail here.
        EXPECT_LT(pageTemplate.Extent().left, pageTemplate.Art().Extent().left);
    }
}

TEST_F(PageTemplateTest, BuildsTheLabelsOnce) {
    PageTemplate pageTemplate;
    pageTemplate.ShowLabels(true);
    const std::uint32_t* first = pageTemplate.Labels().Text().Words();
    const PageRect labels = pageTemplate.Labels().Extent();

    // A second call keeps the labels; the extent is again the union with the art's extent.
    const PageRect wide{-Points(200), -Points(10), Points(200), Points(10)};
    pageTemplate.Art().SetBounds(wide, PagePoint{});
    pageTemplate.ShowLabels(true);
    // The same word buffer shows that the text was not built again. Placed anew beside the wider
    // art, the columns would stand 203 pt from the centre instead of 21.
    EXPECT_EQ(pageTemplate.Labels().Text().Words(), first);
    EXPECT_EQ(pageTemplate.Labels().Extent(), labels);
    EXPECT_EQ(pageTemplate.Extent(), Union(wide, labels));
}

TEST_F(PageTemplateTest, DrawsThePlaceholderArtAndTheLabels) {
    PageTemplate pageTemplate;
    RecordingRenderer hidden;
    pageTemplate.Draw({Points(100), Points(200)}, hidden);
    EXPECT_TRUE(hidden.rects.empty()) << "nothing before the labels are shown";
    EXPECT_EQ(hidden.texts, 0);

    pageTemplate.ShowLabels(true);
    RecordingRenderer renderer;
    pageTemplate.Draw({Points(100), Points(200)}, renderer);
    ASSERT_EQ(renderer.rects.size(), 1u);
    // The 36 x 72 pt placeholder is centred on the drawing point (100, 200): 100 - 18 = 82 and 200
    // - 36 = 164, with 118 and 236 opposite.
    EXPECT_EQ(renderer.rects[0], (PageRect{Points(82), Points(164), Points(118), Points(236)}));
    EXPECT_EQ(renderer.fills[0], kArtPlaceholderFill);
    EXPECT_EQ(renderer.texts, 8);
}

TEST_F(PageTemplateTest, HiddenTemplateDrawsNothingAndHasNoHeight) {
    PageTemplate pageTemplate;
    pageTemplate.ShowLabels(true);
    // Hiding after showing also empties the extents of the art and the labels, not just the
    // template's own height.
    pageTemplate.ShowLabels(false);
    EXPECT_EQ(pageTemplate.Extent().Height(), 0);
    EXPECT_TRUE(pageTemplate.Art().Extent().IsEmpty());
    EXPECT_TRUE(pageTemplate.Labels().Extent().IsEmpty());

    RecordingRenderer renderer;
    pageTemplate.Draw({}, renderer);
    EXPECT_TRUE(renderer.rects.empty());
    EXPECT_TRUE(renderer.art.empty());
    EXPECT_EQ(renderer.texts, 0);
}

} // namespace
} // namespace tarq
