/*
 * Checks a quote from its prices to its drawn text: header, column positions, part lines, totals,
 * extent and redraw areas. AddUnits changes the lines, UpdateTotals then rebuilds the totals, and
 * Extent and Draw are checked after both. A changed setting reaches the quote through ApplyChange,
 * which refreshes the totals itself. The quote reads its settings from the object it was built
 * with, so the tests change that object in place. Expected positions are computed here from
 * synthetic font widths, independently of the quote's own layout.
 */
#include "catalogue/part.h"
#include "catalogue/product_line.h"
#include "page/fonts.h"
#include "page/gdi_renderer.h"
#include "page/page_units.h"
#include "page/quote.h"
#include "page/quote_settings.h"
#include "platform/testing/recording_device_context.h"
#include "platform/testing/scripted_ui.h"
#include "tests/page/run_text_dump.h"
#include "tests/page/synthetic_fonts.h"

#include <cstdint>
#include <cstdio>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace tarq {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RunCharacters;

constexpr int kQuoteFont = 3;
// The Canadian amounts expected below come from the parts' ccents, not from this rate: 13000 for
// the shock, where 10001 times the rate would be about 15857.
constexpr double kCanadianRate = 1.585521;

// The advance of `text` in `font` in page units; the texts used here hold no kerned pair.
std::int32_t TextWidth(int font, const std::string& text) {
    std::int32_t units = 0;
    for (const char c : text) {
        units += c == ' ' ? testing::kBlankAdvance : testing::kGlyphAdvance;
    }
    return units * GetFontEntry(font).horizontalSize;
}

// Each run of a text as its characters and its x.
std::vector<std::pair<std::string, std::int32_t>> RunStarts(const RunText& text) {
    std::vector<std::pair<std::string, std::int32_t>> runs;
    for (const std::string& line : testing::DumpRuns(text)) {
        int x = 0;
        int y = 0;
        int font = 0;
        std::sscanf(line.c_str(), "font %d (%d, %d)", &font, &x, &y);
        const std::size_t open = line.find('"');
        const std::size_t close = line.rfind('"');
        runs.emplace_back(line.substr(open + 1, close - open - 1), x);
    }
    return runs;
}

// The column positions the headings give before they are centred, in heading order.
QuoteColumns UncentredColumns(bool canadian) {
    const auto w = [](const char* text) { return TextWidth(kQuoteFont, text); };
    QuoteColumns c;
    c.quantityLeft = 0;
    c.quantityRight = w("QUANTITY");
    c.partLeft = c.quantityRight + Points(5);
    c.partRight = c.partLeft + Points(12) + w("PART #") + Points(12);
    std::int32_t x = c.partRight + Points(5);
    if (canadian) {
        x += -Points(8) + w("SUG. SELL") + Points(5);
        c.priceRight = x;
        x += Points(5) - Points(3) + w("EXTENDED");
    } else {
        x += Points(10) + w("LIST") + Points(10);
        c.priceRight = x;
        x += Points(5) + Points(4) + w("LIST EXT.");
    }
    c.extendedRight = x;
    c.descriptionLeft = x + Points(9);
    return c;
}

// Works on its own copy, so the caller's columns stay as they were. A position added to
// QuoteColumns has to be listed here and in SameColumns, or the tests will not notice when it is
// wrong.
QuoteColumns Shifted(QuoteColumns c, std::int32_t shift) {
    for (std::int32_t* x : {&c.quantityLeft, &c.quantityRight, &c.partLeft, &c.partRight,
                            &c.priceRight, &c.extendedRight, &c.descriptionLeft}) {
        *x += shift;
    }
    return c;
}

bool SameColumns(const QuoteColumns& a, const QuoteColumns& b) {
    return a.quantityLeft == b.quantityLeft && a.quantityRight == b.quantityRight &&
           a.partLeft == b.partLeft && a.partRight == b.partRight && a.priceRight == b.priceRight &&
           a.extendedRight == b.extendedRight && a.descriptionLeft == b.descriptionLeft;
}

// Holds three parts, their product lines and one quote for the tests to share. The quote finds its
// lines by the address of the part, so the parts must stay where they are while it has lines for
// them.
class QuoteTest : public ::testing::Test {
protected:
    // The fonts are loaded once for the whole suite, before the first fixture and its quote are
    // constructed.
    static void SetUpTestSuite() { testing::LoadSyntheticFonts(); }

    QuoteTest() {
        shock_ = MakePart("1234", 10001, 13000, &shockLine_);
        boot_ = MakePart("5678", 500, 700, &bootLine_);
        longest_ = MakePart("9012", 2500, 3100, &longLine_);
        // The tab separates two effective dates: the first is shown with US prices, the second
        // with Canadian ones.
        quote_.SetHeaderTexts("Ride Control", "January 1, 2027\tFebruary 1, 2027");
    }

    // Takes both prices in cents and keeps only the address of the product line, which must
    // therefore outlive the part.
    static Part MakePart(const char* number, std::int32_t cents, std::int32_t ccents,
                         const ProductLine* line) {
        Part part = Part::NumberKey(number);
        part.cents = cents;
        part.ccents = ccents;
        part.productLine = line;
        return part;
    }

    // The part must already have a line, and it must be the same object that was given to
    // AddUnits, since an equal copy has another address.
    const QuoteLine& LineOf(const Part& part) const { return quote_.GetLines().at(&part); }

    // Members are built in this order and destroyed in reverse. The product lines come before the
    // parts that point to them, and the settings before the quote that keeps using them.
    ProductLine shockLine_{"LUMIVAL", "shock", "Lumival Shock", 0};
    ProductLine bootLine_{"BOOT", "boot kit", "Kit", 10};
    ProductLine longLine_{"ROADMASTER", "strut", "Roadmaster Heavy Duty Strut Assembly", 1};
    Part shock_;
    Part boot_;
    Part longest_;
    QuoteSettings settings_;
    Quote quote_{settings_};
};

// A new quote is built for each currency, so neither header can inherit columns from the other.
// The title line, the date line and five headings make the seven runs.
TEST_F(QuoteTest, HeaderCentresTitleDatesAndEveryColumnHeading) {
    for (const bool canadian : {false, true}) {
        settings_.SetCanadian(canadian, kCanadianRate);
        Quote quote(settings_);
        quote.SetHeaderTexts("Ride Control", "January 1, 2027\tFebruary 1, 2027");
        // The header is read only after a first unit has been added, since the first line is what
        // brings the header into being.
        quote.AddUnits(shock_, 1, 0);

        const QuoteHeaderLines& lines = quote.HeaderLines();
        EXPECT_EQ(lines.title, "Ride Control");
        EXPECT_EQ(lines.pricesEffective, canadian ? "prices effective February 1, 2027"
                                                  : "prices effective January 1, 2027");
        EXPECT_THAT(lines.headings,
                    canadian
                        ? ElementsAre("QUANTITY", "PART #", "SUG. SELL", "EXTENDED", "DESCRIPTION")
                        : ElementsAre("QUANTITY", "PART #", "LIST", "LIST EXT.", "DESCRIPTION"));

        const QuoteColumns uncentred = UncentredColumns(canadian);
        const std::int32_t headingsEnd = uncentred.descriptionLeft + TextWidth(3, "DESCRIPTION");
        // The headings are centred on 220 points, with an odd width rounded towards the left: a
        // width of 7 units starts 7 - 3 = 4 units before the centre. The title below uses the same
        // rounding, in its own font.
        const std::int32_t shift = Points(220) - (headingsEnd - (headingsEnd >> 1));
        EXPECT_TRUE(SameColumns(quote.Columns(), Shifted(uncentred, shift))) << canadian;

        const auto runs = RunStarts(quote.Header().Text());
        ASSERT_EQ(runs.size(), 7u);
        const std::int32_t titleWidth = TextWidth(0, "Ride Control");
        EXPECT_EQ(runs[0], std::pair(std::string("Ride Control"),
                                     Points(220) - (titleWidth - (titleWidth >> 1))));
        EXPECT_EQ(runs[2].second, quote.Columns().quantityLeft);
        EXPECT_EQ(runs[6], std::pair(std::string("DESCRIPTION"), quote.Columns().descriptionLeft));
    }
}

// One pick and a manual -1 leave a quantity of 0, and the line still shows its unit price. The
// adjustment starts at the left of the quantity column, the quantity ends 2 points inside its
// right edge, the part number is centred, the price ends 4 points inside its column, and the
// extended price ends flush with its own.
TEST_F(QuoteTest, LinePiecesAlignOnTheColumns) {
    quote_.AddUnits(shock_, 1, 0);
    quote_.AddUnits(shock_, 0, -1);
    const QuoteColumns& c = quote_.Columns();
    const auto w = [](const char* text) { return TextWidth(kQuoteFont, text); };
    const std::int32_t partCentre = (c.partLeft + c.partRight) >> 1;
    EXPECT_THAT(
        RunStarts(LineOf(shock_).Text()),
        ElementsAre(std::pair(std::string("(-1)"), c.quantityLeft),
                    std::pair(std::string("0"), c.quantityRight - Points(2) - w("0")),
                    std::pair(std::string("1234"), partCentre - w("1234") / 2),
                    std::pair(std::string("$100.01"), c.priceRight - Points(4) - w("$100.01")),
                    std::pair(std::string("$0.00"), c.extendedRight - w("$0.00")),
                    std::pair(std::string("Lumival Shock"), c.descriptionLeft)));
}

// The prices and the labour rate are in cents, the discount in percent and the hours in tenths.
// The line and totals strings list the runs separated by bars; the 3 before the colon is the
// number in kQuoteFont.
struct PricingCase {
    const char* what;
    std::int32_t cents, ccents;
    const char* pkg;
    std::int32_t picked, manual;
    std::int32_t discount, hours, rate;
    bool canadian;
    const char* line;
    const char* totals;
};

// The amounts are computed in steps, each rounded to a cent. 15% of 10001 is 1500.15, taken as
// 1500, which leaves 8501; 25 tenths of an hour at 4550 is 11375. In the last row three units at
// 2000000000 make 6000000000 cents, so the extended price and the totals need 64 bits. The word
// Canadian follows the totals, but not the discount or the labour line.
TEST_F(QuoteTest, PricesLinesAndTotals) {
    const PricingCase cases[] = {
        {"15 % of 10001 rounds to 1500", 10001, 0, "", 1, 0, 15, 0, 0, false,
         "3:1|3:1234|3:$100.01|3:$100.01|3:Lumival Shock",
         "3:total list|3:$100.01|3:15% discount|3:$-15.00|3:total net|3:$85.01"},
        {"2.5 h at 4550 is 11375", 1000, 0, "", 1, 0, 0, 25, 4550, false,
         "3:1|3:1234|3:$10.00|3:$10.00|3:Lumival Shock",
         "3:total list|3:$10.00|3:2.5 hrs. labor|3:$113.75|3:total parts & labor|3:$123.75"},
        {"an absent price is one cent below zero", -1, 0, "", 2, 0, 0, 0, 0, false,
         "3:2|3:1234|3:$-0.01|3:$-0.02|3:Lumival Shock", "3:total list|3:$-0.02"},
        {"a manual -1 against one pick shows 0", 5000, 0, "", 1, -1, 0, 0, 0, false,
         "3:(-1)|3:0|3:1234|3:$50.00|3:$0.00|3:Lumival Shock", "3:total list|3:$0.00"},
        {"a manual quantity adds to the picks", 5000, 0, "", 1, 2, 0, 0, 0, false,
         "3:(2)|3:3|3:1234|3:$50.00|3:$150.00|3:Lumival Shock", "3:total list|3:$150.00"},
        {"a pair shows its package", 5000, 0, "pair", 2, 0, 0, 0, 0, false,
         "3:2 pair|3:1234|3:$50.00|3:$100.00|3:Lumival Shock", "3:total list|3:$100.00"},
        {"Canadian totals name the currency where they are totals", 1000, 2000, "", 1, 0, 10, 10,
         3000, true, "3:1|3:1234|3:$20.00|3:$20.00|3:Lumival Shock",
         "3:total suggested selling price|3:$20.00|3:Canadian|3:10% discount|3:$-2.00|"
         "3:total net|3:$18.00|3:Canadian|3:1.0 hrs. labor|3:$30.00|"
         "3:total parts & labor|3:$48.00|3:Canadian"},
        {"extended prices and totals beyond 32 bits", 2000000000, 0, "", 3, 0, 15, 0, 0, false,
         "3:3|3:1234|3:$20000000.00|3:$60000000.00|3:Lumival Shock",
         "3:total list|3:$60000000.00|3:15% discount|3:$-9000000.00|3:total net|"
         "3:$51000000.00"},
    };
    for (const PricingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the discount, rate and currency of the row before, which would otherwise carry
        // over into this one.
        settings_ = {};
        settings_.SetCanadian(c.canadian, kCanadianRate);
        settings_.discount = c.discount;
        settings_.labourRate = c.rate;
        // Declared before the quote, so that it is destroyed after the quote that refers to it.
        Part part = MakePart("1234", c.cents, c.ccents, &shockLine_);
        part.pkg = c.pkg;
        Quote quote(settings_);
        quote.SetLabourHours(c.hours);
        quote.AddUnits(part, c.picked, 0);
        // The adjustment comes in a second call, so these rows also check that an existing line is
        // updated rather than doubled.
        if (c.manual != 0) {
            quote.AddUnits(part, 0, c.manual);
        }
        // The totals text is read only after this call; changing the units does not stand in for
        // it.
        quote.UpdateTotals();
        ASSERT_EQ(quote.GetLines().size(), 1u);
        EXPECT_EQ(RunCharacters(quote.GetLines().begin()->second.Text()), c.line);
        EXPECT_EQ(RunCharacters(quote.TotalsText().Text()), c.totals);
    }
}

// The discount is stored as a negative amount: 15% of 13000 is 1950, leaving 11050 as the net.
// Only the two totals carry the currency mark.
TEST_F(QuoteTest, TotalsRecordLabelsAmountsAndTheCurrencyMark) {
    settings_.SetCanadian(true, kCanadianRate);
    settings_.discount = 15;
    quote_.AddUnits(shock_, 1, 0);
    quote_.UpdateTotals();
    const std::vector<QuoteTotal>& totals = quote_.Totals();
    ASSERT_EQ(totals.size(), 3u);
    EXPECT_EQ(totals[0].label, "total suggested selling price");
    EXPECT_EQ(totals[0].amount, 13000);
    EXPECT_TRUE(totals[0].canadian);
    EXPECT_EQ(totals[1].label, "15% discount");
    EXPECT_EQ(totals[1].amount, -1950);
    EXPECT_FALSE(totals[1].canadian);
    EXPECT_EQ(totals[2].label, "total net");
    EXPECT_EQ(totals[2].amount, 11050);
    EXPECT_TRUE(totals[2].canadian);
}

// The parts are added as 9012, 1234, 5678 and must come out by number, so the order of adding does
// not matter. Nor does the last value of their product lines, which reads 0, 10, 1 in the expected
// order.
TEST_F(QuoteTest, LinesFollowThePartsListOrderAndCountUnits) {
    quote_.AddUnits(longest_, 1, 0);
    quote_.AddUnits(shock_, 1, 0);
    quote_.AddUnits(boot_, 0, 3);
    quote_.AddUnits(shock_, 1, 0);
    std::vector<std::string> order;
    for (const auto& [part, line] : quote_.GetLines()) {
        order.push_back(line.GetPart().MG);
    }
    EXPECT_THAT(order, ElementsAre("1234", "5678", "9012"));

    const QuoteLine& shock = LineOf(shock_);
    EXPECT_EQ(shock.Quantity(), 2);
    EXPECT_EQ(shock.Extended(), 20002);
    // The total is current as soon as units change, without a call to UpdateTotals. The boot's
    // 1500 comes from manual units alone, three at 500.
    EXPECT_EQ(quote_.Total(), 20002 + 1500 + 2500);
    EXPECT_EQ(quote_.Counts(boot_).manual, 3);
    EXPECT_EQ(quote_.Counts(boot_).picked, 0);
    // Asking for the counts of a part without a line gives zeros rather than an error.
    const Part unpicked = MakePart("4444", 1, 1, nullptr);
    EXPECT_EQ(quote_.Counts(unpicked).picked, 0);
    EXPECT_EQ(quote_.Counts(unpicked).manual, 0);

    // A part without a line and no change gets no line.
    quote_.AddUnits(unpicked, 0, 0);
    EXPECT_EQ(quote_.GetLines().size(), 3u);
}

// Manual changes add up, so -1 and -2 show as (-3). One pick less three is -2, but the quantity
// stops at 0. Since it was already 0 after the first adjustment, a line redrawn only when its
// quantity changes would keep showing (-1).
TEST_F(QuoteTest, ChangingTheManualAdjustmentRedrawsItWhileTheQuantityStaysZero) {
    quote_.AddUnits(shock_, 1, 0);
    quote_.AddUnits(shock_, 0, -1);
    quote_.AddUnits(shock_, 0, -2);
    EXPECT_EQ(RunCharacters(LineOf(shock_).Text()),
              "3:(-3)|3:0|3:1234|3:$100.01|3:$0.00|3:Lumival Shock");
    EXPECT_EQ(quote_.Total(), 0);
}

// The right edge must be worked out again from the lines that remain, because an extent that is
// only ever enlarged would stay wide after the longest description has gone.
TEST_F(QuoteTest, ExtentGrowsByALinePerPartAndShrinksWhenTheWidestGoes) {
    EXPECT_TRUE(quote_.Extent().IsEmpty());
    // -1 marks a quote that has never had a unit. Once its lines have been added and removed
    // again, the total is 0 instead, as checked further down.
    EXPECT_EQ(quote_.Total(), -1);

    quote_.AddUnits(shock_, 1, 0);
    quote_.UpdateTotals();
    const PageRect header = quote_.Header().Extent();
    const PagePoint offset = quote_.HeaderPosition();
    // The header's own extent need not start at zero, so its position subtracts the left and top
    // edges. That puts the visible corner of the quote exactly 6 points in from both sides.
    EXPECT_EQ(offset.x, Points(6) - header.left);
    EXPECT_EQ(offset.y, Points(6) - header.top);
    const std::int32_t totalsHeight = quote_.TotalsText().Extent().bottom + Points(12);
    const std::int32_t oneLine = offset.y + header.bottom + Points(6) + Points(12) + totalsHeight;
    // The header may be wider than the part line, so the right edge is the larger of the two. Both
    // are measured from the same horizontal offset.
    const std::int32_t narrow = offset.x + std::max(header.right, LineOf(shock_).Extent().right);
    EXPECT_EQ(quote_.Extent(), (PageRect{Points(6), Points(6), narrow, oneLine}));

    quote_.AddUnits(longest_, 1, 0);
    quote_.UpdateTotals();
    const std::int32_t wide = offset.x + LineOf(longest_).Extent().right;
    ASSERT_GT(wide, narrow);
    EXPECT_EQ(quote_.Extent(), (PageRect{Points(6), Points(6), wide, oneLine + Points(12)}));

    quote_.AddUnits(longest_, -1, 0);
    quote_.UpdateTotals();
    EXPECT_EQ(quote_.Extent(), (PageRect{Points(6), Points(6), narrow, oneLine}));

    quote_.AddUnits(shock_, -1, 0);
    quote_.UpdateTotals();
    EXPECT_TRUE(quote_.IsEmpty());
    EXPECT_EQ(quote_.Extent(), PageRect{});
    EXPECT_EQ(quote_.Height(), 0);
    EXPECT_EQ(quote_.Total(), 0);
    EXPECT_FALSE(quote_.TotalsText().HasText());
    EXPECT_THAT(quote_.Totals(), IsEmpty());

    // A later first line reuses the header and lays out as the first one did.
    quote_.AddUnits(shock_, 1, 0);
    quote_.UpdateTotals();
    EXPECT_EQ(quote_.Extent(), (PageRect{Points(6), Points(6), narrow, oneLine}));
}

// The hours are set while the quote has no line and no header, and building the header must not
// reset them. 25 tenths of an hour at 4550 gives the 11375 in the second total, between the list
// total and the sum.
TEST_F(QuoteTest, TheHeaderKeepsTheLabourHoursEnteredBeforeIt) {
    settings_.labourRate = 4550;
    quote_.SetLabourHours(25);
    quote_.AddUnits(shock_, 1, 0);
    quote_.UpdateTotals();
    EXPECT_EQ(quote_.LabourHours(), 25);
    ASSERT_EQ(quote_.Totals().size(), 3u);
    EXPECT_EQ(quote_.Totals()[1].amount, 11375);
}

// Switches to Canadian and back with one normal line and one whose quantity is 0. Prices, columns
// and header position must all follow the currency, while counts and labour hours stay as entered.
TEST_F(QuoteTest, CurrencySwitchRepricesAndLaysOutEveryLineAgain) {
    settings_.labourRate = 4550;
    quote_.SetLabourHours(25);
    quote_.AddUnits(shock_, 1, 0);
    quote_.AddUnits(boot_, 1, 0);
    quote_.AddUnits(boot_, 0, -1); // quantity 0: still re-laid for the new columns
    quote_.UpdateTotals();
    const PageRect usExtent = quote_.Extent();

    for (const bool canadian : {true, false}) {
        SCOPED_TRACE(canadian ? "to Canadian" : "back to US");
        const PageRect before = quote_.Extent();
        settings_.SetCanadian(canadian, kCanadianRate);
        PageRect area;
        // The result is 2 when the extent changed, 1 when the redraw stays within the old extent,
        // and 0 when there is nothing to redraw. The setting must be changed before the call,
        // which works from the settings as they then stand.
        ASSERT_EQ(quote_.ApplyChange(kQuoteCurrencyChanged, area), 2);
        EXPECT_NE(quote_.Extent(), before);
        // The area covers the old extent as well as the new one, or text left outside a smaller
        // quote would not be erased.
        EXPECT_EQ(area, Union(before, quote_.Extent()));

        const QuoteColumns& c = quote_.Columns();
        const PageRect header = quote_.Header().Extent();
        EXPECT_EQ(quote_.HeaderPosition(),
                  (PagePoint{Points(6) - header.left, Points(6) - header.top}));
        EXPECT_EQ(LineOf(shock_).UnitPrice(), canadian ? 13000 : 10001);
        EXPECT_EQ(RunStarts(LineOf(shock_).Text()).back().second, c.descriptionLeft);
        EXPECT_EQ(RunCharacters(LineOf(boot_).Text()),
                  canadian ? "3:(-1)|3:0|3:5678|3:$7.00|3:$0.00|3:Kit"
                           : "3:(-1)|3:0|3:5678|3:$5.00|3:$0.00|3:Kit");
        EXPECT_EQ(RunStarts(LineOf(boot_).Text()).back().second, c.descriptionLeft);
        EXPECT_EQ(quote_.Counts(boot_).picked, 1);
        EXPECT_EQ(quote_.Counts(boot_).manual, -1);
        EXPECT_EQ(quote_.Total(), canadian ? 13000 : 10001);
        EXPECT_EQ(quote_.LabourHours(), 25);
        ASSERT_EQ(quote_.Totals().size(), 3u);
        EXPECT_EQ(quote_.Totals()[0].canadian, canadian);
        // The labour rate is used as it stands in both currencies, so 11375 is added to either
        // parts total.
        EXPECT_EQ(quote_.Totals()[2].amount, (canadian ? 13000 : 10001) + 11375);
    }
    // Going there and back must restore the extent to the unit, so the columns are laid out afresh
    // rather than shifted from their last position.
    EXPECT_EQ(quote_.Extent(), usExtent);

    // Nothing changed: the whole quote is redrawn, its extent kept.
    PageRect area;
    EXPECT_EQ(quote_.ApplyChange(kQuoteCurrencyChanged, area), 1);
    EXPECT_EQ(area, usExtent);
}

// With no lines there is nothing to redraw, hence the 0, but the header from the first unit must
// not be reused in the old currency. The next unit has to get new headings, the second date and
// the Canadian price.
TEST_F(QuoteTest, CurrencySwitchOnAnEmptyQuoteBuildsTheNextHeaderInTheNewCurrency) {
    quote_.AddUnits(shock_, 1, 0);
    quote_.AddUnits(shock_, -1, 0);
    settings_.SetCanadian(true, kCanadianRate);
    PageRect area;
    EXPECT_EQ(quote_.ApplyChange(kQuoteCurrencyChanged, area), 0);

    quote_.AddUnits(shock_, 1, 0);
    EXPECT_EQ(quote_.HeaderLines().headings[2], "SUG. SELL");
    EXPECT_EQ(quote_.HeaderLines().pricesEffective, "prices effective February 1, 2027");
    // The uncentred columns start at 0, so the actual left edge serves as the shift. This checks
    // the spacing between the columns, not the centring.
    EXPECT_TRUE(SameColumns(quote_.Columns(),
                            Shifted(UncentredColumns(true), quote_.Columns().quantityLeft)));
    EXPECT_EQ(LineOf(shock_).UnitPrice(), 13000);
}

// Only the totals change here, so the area is that of the totals text and not of the whole quote.
// Text extents are relative to the text's own position, so they are offset by TotalsPosition
// before being compared.
TEST_F(QuoteTest, DiscountAndLabourChangesRedrawTheTotals) {
    quote_.AddUnits(shock_, 1, 0);
    quote_.UpdateTotals();
    const PageRect plain = quote_.TotalsText().Extent();
    const std::int32_t bottom = quote_.Extent().bottom;

    settings_.discount = 15;
    PageRect area;
    EXPECT_EQ(quote_.ApplyChange(kQuoteDiscountChanged, area), 2);
    const PageRect discounted = quote_.TotalsText().Extent();
    EXPECT_EQ(area, Offset(Union(plain, discounted), quote_.TotalsPosition()));
    // The quote ends where the totals do, now two lines lower.
    EXPECT_EQ(discounted.bottom, plain.bottom + Points(24));
    EXPECT_EQ(quote_.Extent().bottom, bottom + Points(24));
    EXPECT_EQ(quote_.Totals()[1].amount, -1500);

    settings_.discount = 20; // same lines, same extent
    EXPECT_EQ(quote_.ApplyChange(kQuoteDiscountChanged, area), 1);
    EXPECT_EQ(area, Offset(discounted, quote_.TotalsPosition()));
    EXPECT_EQ(quote_.Totals()[1].label, "20% discount");
    // 20% of 10001 is 2000.2, rounded to 2000. The total is current without a call to
    // UpdateTotals, as ApplyChange has rebuilt it.
    EXPECT_EQ(quote_.Totals()[1].amount, -2000);

    settings_.labourRate = 4550;
    quote_.SetLabourHours(25);
    EXPECT_EQ(quote_.ApplyChange(kQuoteLabourChanged, area), 2);
    EXPECT_EQ(quote_.Totals().size(), 5u);
    // The gap between the bottom of the quote and the bottom of the totals text stays constant, so
    // the gap seen before the first change predicts the new bottom. Labour adds two more totals,
    // which makes five.
    EXPECT_EQ(quote_.Extent().bottom, bottom - plain.bottom + quote_.TotalsText().Extent().bottom);

    // A change code that is none of those above is ignored, and 0 tells the caller that nothing
    // needs redrawing.
    EXPECT_EQ(quote_.ApplyChange(4, area), 0);
}

TEST_F(QuoteTest, DrawsHeaderLinesAndTotalsOnTheirBaselines) {
    // At 7200 pixels per inch a point is exactly 100 pixels, so even a small error in a baseline
    // shows as a different y.
    constexpr int kDpi = 7200;
    ScriptedUi ui;
    testing::RecordingDeviceContext device(DeviceResolution{kDpi, kDpi},
                                           DeviceRect{0, 0, 9 * kDpi, 12 * kDpi});
    GdiRenderer renderer(kDpi, kDpi, device, MakeRgb(255, 255, 255), ui);
    // Opens the whole 9 by 12 inch page, so that no text is left out for lying outside the visible
    // area.
    renderer.SetVisible({0, 0, 9 * kPageUnitsPerInch, 12 * kPageUnitsPerInch});

    const PagePoint origin{Points(20), Points(100)};
    quote_.Draw(origin, renderer);
    EXPECT_THAT(device.CallsStartingWith("TextOut"), IsEmpty()) << "an empty quote draws nothing";

    quote_.AddUnits(boot_, 1, 0);
    quote_.AddUnits(shock_, 1, 0);
    quote_.UpdateTotals();
    // The earlier draw of the empty quote recorded no text, so the TextOut calls collected below
    // all come from this one.
    quote_.Draw(origin, renderer);

    // Each drawn text and the device y of its baseline.
    std::vector<std::pair<std::string, int>> drawn;
    for (const std::string& call : device.CallsStartingWith("TextOut")) {
        int x = 0;
        int y = 0;
        std::sscanf(call.c_str(), "TextOut %d %d", &x, &y);
        const std::size_t open = call.find('"');
        drawn.emplace_back(call.substr(open + 1, call.find('"', open + 1) - open - 1), y);
    }
    // Sums the positions in page units and converts once. Converting the parts separately could
    // round more than once and miss by a pixel.
    const auto baseline = [&](const PagePoint& at, std::int32_t dy) {
        return renderer.ToDeviceY(origin.y + at.y + dy);
    };
    // The title is on baseline 0, the date 15 points below it and the headings at 35 points, as 15
    // * 2 + 5.
    const std::int32_t headingsY = Points(15) * 2 + Points(5);
    // The boot was added first, yet the shock is drawn first, so the order follows the sorted
    // lines. The wildcards stand for texts whose content is left open here, though their number
    // and place still count. The total is 10001 + 500 cents.
    EXPECT_THAT(
        drawn,
        ElementsAre(
            std::pair(std::string("Ride Control"), baseline(quote_.HeaderPosition(), 0)),
            std::pair(std::string("prices effective January 1, 2027"),
                      baseline(quote_.HeaderPosition(), Points(15))),
            std::pair(std::string("QUANTITY"), baseline(quote_.HeaderPosition(), headingsY)),
            ::testing::_, ::testing::_, ::testing::_,
            std::pair(std::string("DESCRIPTION"), baseline(quote_.HeaderPosition(), headingsY)),
            std::pair(std::string("1"), baseline(quote_.LinePosition(0), 0)),
            std::pair(std::string("1234"), baseline(quote_.LinePosition(0), 0)), ::testing::_,
            ::testing::_, ::testing::_,
            std::pair(std::string("1"), baseline(quote_.LinePosition(1), 0)),
            std::pair(std::string("5678"), baseline(quote_.LinePosition(1), 0)), ::testing::_,
            ::testing::_, ::testing::_,
            std::pair(std::string("total list"), baseline(quote_.TotalsPosition(), 0)),
            std::pair(std::string("$105.01"), baseline(quote_.TotalsPosition(), 0))));
    const PageRect header = quote_.Header().Extent();
    // Lines are placed by their baselines: the first lies 16 points below the header's bottom edge
    // and the next ones follow 12 points apart. The totals take the place that a further line
    // would have.
    EXPECT_EQ(quote_.LinePosition(0).y,
              quote_.HeaderPosition().y + header.bottom + Points(4) + Points(12));
    EXPECT_EQ(quote_.TotalsPosition().y, quote_.LinePosition(1).y + Points(12));
}

} // namespace
} // namespace tarq
