// Layouts and drawing at the ends of the page-unit range: a quote whose title or line count
// is too large for a page, a numerical page of thousands of rows, and texts and drawings
// placed at an origin near the range's end. Every sum there must stay defined (the sanitizer
// build fails on a wrapped one) and keep the too-large result at the range's end.

#include "catalogue/listing_dates.h"
#include "catalogue/part.h"
#include "catalogue/product_line.h"
#include "page/gdi_renderer.h"
#include "page/numerical_listing_page_set.h"
#include "page/page_geometry.h"
#include "page/page_units.h"
#include "page/quote.h"
#include "page/quote_settings.h"
#include "page/styled_text.h"
#include "page/text_element.h"
#include "platform/testing/recording_device_context.h"
#include "platform/testing/scripted_ui.h"
#include "tests/page/numerical_fixture.h"
#include "tests/page/synthetic_fonts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tarq {
namespace {

using ::testing::Each;
using ::testing::Gt;
using testing::RecordingDeviceContext;
using ::testing::SizeIs;
using ::testing::StartsWith;

constexpr auto kMost = static_cast<std::int32_t>(kMostPageUnit);
constexpr auto kLeast = static_cast<std::int32_t>(kLeastPageUnit);
constexpr PageRect kWholeRange{kLeast, kLeast, kMost, kMost};
// Wider than any page at every font of the tables: one word, so it cannot wrap.
const std::string kOverlongTitle(20000, 'W');

// Draws through a GdiRenderer on a recording device at `dpi`, by default 72 (a pixel per
// point), that sees the whole page-unit range.
class RangeDrawing {
public:
    explicit RangeDrawing(int dpi = 72)
        : device_(DeviceResolution{dpi, dpi}),
          renderer_(dpi, dpi, device_, MakeRgb(255, 255, 255), ui_) {
        renderer_.SetVisible(kWholeRange);
    }

    Renderer& renderer() { return renderer_; }
    std::vector<std::string> Calls(const std::string& prefix) const {
        return device_.CallsStartingWith(prefix);
    }

private:
    RecordingDeviceContext device_;
    ScriptedUi ui_;
    GdiRenderer renderer_;
};

class PageUnitLimitsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::LoadSyntheticFonts(); }

    // `count` parts of one product line, each with a price.
    std::vector<Part> MakeParts(std::size_t count) const {
        std::vector<Part> parts;
        parts.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            Part part = Part::NumberKey(std::to_string(100000 + i));
            part.cents = 1000;
            part.ccents = 1300;
            part.productLine = &shockLine_;
            parts.push_back(part);
        }
        return parts;
    }

    ProductLine shockLine_{"LUMIVAL", "shock", "Lumival Shock", 0};
    QuoteSettings settings_;
};

TEST_F(PageUnitLimitsTest, AQuoteUnderAnOverlongTitleIsTooLargeForAPage) {
    const std::vector<Part> parts = MakeParts(2);
    Quote quote(settings_);
    quote.SetHeaderTexts(kOverlongTitle, "January 1, 2027");
    quote.AddUnits(parts[0], 1, 0);
    quote.AddUnits(parts[1], 1, 0);
    quote.UpdateTotals();
    EXPECT_FALSE(FitsPageUnits(quote.Extent()));
    // The lines and totals still stand below the header, in order.
    EXPECT_LE(quote.LinePosition(0).y, quote.LinePosition(1).y);
    EXPECT_LE(quote.LinePosition(1).y, quote.TotalsPosition().y);

    // A line going away shrinks what it can; the quote stays too large for a page.
    quote.AddUnits(parts[1], -1, 0);
    quote.UpdateTotals();
    EXPECT_FALSE(FitsPageUnits(quote.Extent()));

    RangeDrawing drawing;
    quote.Draw({kMost - Points(10), kMost - Points(10)}, drawing.renderer());
    EXPECT_THAT(drawing.Calls("TextOut"), SizeIs(Gt(0u)));
}

TEST_F(PageUnitLimitsTest, AQuoteOfThousandsOfLinesEndsAtTheRangesEnd) {
    // 4,400 lines of 12 pt reach past the 32-bit range.
    const std::vector<Part> parts = MakeParts(4400);
    Quote quote(settings_);
    quote.SetHeaderTexts("Ride Control", "January 1, 2027");
    for (const Part& part : parts)
        quote.AddUnits(part, 1, 0);
    quote.UpdateTotals();
    EXPECT_EQ(quote.Extent().bottom, kMost);
    EXPECT_EQ(quote.TotalsPosition().y, kMost);

    // Re-pricing lays every line out again and measures the quote afresh.
    settings_.canadian = true;
    PageRect area;
    EXPECT_NE(quote.ApplyChange(kQuoteCurrencyChanged, area), 0);
    EXPECT_EQ(quote.Extent().bottom, kMost);
    EXPECT_FALSE(FitsPageUnits(quote.Extent()));
}

TEST_F(PageUnitLimitsTest, ANumericalPageOfThousandsOfRowsIsTooLargeAndStillPaginates) {
    testing::NumericalCatalog fixture;
    std::vector<ListingDates> rows;
    fixture.AddHeading(rows, "PASSENGER CARS");
    // Alternating models, so that every entry has a line of its own: 5,000 lines of 11 pt.
    for (int i = 0; i < 5000; ++i)
        fixture.AddEntry(rows, "BUICK", i % 2 == 0 ? "CENTURY" : "REGAL", "F", 1999, 2004);
    NumericalListingPageSet page;
    page.Build(fixture.catalog, fixture.PartNumbered("1234"), rows);
    EXPECT_FALSE(FitsPageUnits(page.Extent()));
    EXPECT_EQ(page.LaidRows().back().baseline, kMost);

    const std::vector<NumericalPageSlice> slices = page.Paginate(Points(700));
    ASSERT_GT(slices.size(), 1u);
    EXPECT_EQ(slices.back().firstRow + slices.back().rowCount, rows.size());
    for (const NumericalPageSlice& slice : slices)
        EXPECT_GT(slice.itemCount, 0u);

    RangeDrawing drawing;
    page.Draw({kMost - Points(10), kMost - Points(10)}, drawing.renderer());
    EXPECT_THAT(drawing.Calls("Rectangle"), SizeIs(1u));
}

// Runs placed past the end of the range land at its end instead of wrapping round to the
// other end.
TEST_F(PageUnitLimitsTest, ARunPlacedPastTheRangesEndStandsAtIt) {
    // The device x of the range's end at a pixel per point.
    const std::string farthestX = std::to_string(PageToDevice(kMost, 72));

    // A line whose second run is placed 100 pt in, drawn 50 pt before the end.
    StyledText block(3, Points(11), Points(400));
    block.AppendText("A");
    block.SetPosition(StyledText::kPositionAbsoluteX, Points(100), 0);
    block.AppendText("B");
    TextElement text;
    text.SetText(block);
    RangeDrawing textDrawing;
    text.Draw({kMost - Points(50), 0}, textDrawing.renderer());
    const std::vector<std::string> runs = textDrawing.Calls("TextOut");
    ASSERT_THAT(runs, SizeIs(2u));
    EXPECT_THAT(runs[1], StartsWith("TextOut " + farthestX + " "));
}

TEST_F(PageUnitLimitsTest, ABoxAcrossTheWholeRangeAtAPixelPerPageUnitIsDrawnAsABox) {
    RangeDrawing drawing(kPageUnitsPerInch);
    drawing.renderer().RenderRect(kLeast, 0, kMost, Points(10), 200, 0, 0);
    EXPECT_THAT(drawing.Calls("Rectangle"),
                ::testing::ElementsAre(StartsWith("Rectangle -2147483648 0 2147483647 409600 ")));
}

} // namespace
} // namespace tarq
