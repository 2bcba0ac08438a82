// The numerical listing page: the part's header, the vehicle lines with their dot leaders,
// codes and years, repeated vehicles, the start page, drawing, and the printed pages.

#include "catalogue/listing_dates.h"
#include "lookup/usage_rows.h"
#include "page/gdi_renderer.h"
#include "page/numerical_listing_page_set.h"
#include "page/page_units.h"
#include "platform/testing/recording_device_context.h"
#include "platform/testing/scripted_ui.h"
#include "tests/page/numerical_fixture.h"
#include "tests/page/run_text_dump.h"
#include "tests/page/synthetic_fonts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace tarq::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Pair;

// Synthetic glyphs at the 10 pt entries: 1000 design units at 200 page units each.
constexpr std::int32_t kGlyph = kGlyphAdvance * 200;
constexpr std::int32_t kBlank = kBlankAdvance * 200;
// Font 0 is 12 pt wide.
constexpr std::int32_t kWideGlyph = kGlyphAdvance * 240;
// 240 to 200 is the ratio of 12 pt to 10 pt, so the header's wide advances are 1.2 times those of
// the entries.
constexpr std::int32_t kWideBlank = kBlankAdvance * 240;

// Baselines of a first page: part number, UPC, product line, then the rows.
constexpr std::int32_t kFirstRowBaseline = Points(41);
// Half of the 306 pt line width, so centred header text starts at this x less half its own width.
constexpr std::int32_t kCentre = Points(153);
constexpr std::int32_t kRightEdge = Points(306);

using Line = std::vector<std::pair<std::int32_t, std::string>>;

// The runs standing on baseline `y`, as (x, characters), in the order they were laid.
Line RunsOnBaseline(const TextElement& text, std::int32_t y) {
    Line line;
    for (const PlacedRun& run : PlacedRuns(text.Text())) {
        if (run.y == y)
            line.emplace_back(run.x, run.characters);
    }
    return line;
}

// Counts a run as a leader dot when it is a single full stop; a full stop inside a longer run of a
// name is not picked up.
std::vector<std::int32_t> DotsOnBaseline(const TextElement& text, std::int32_t y) {
    std::vector<std::int32_t> dots;
    for (const auto& [x, characters] : RunsOnBaseline(text, y)) {
        if (characters == ".")
            dots.push_back(x);
    }
    return dots;
}

// Positions 10 pt apart from firstPoint: Grid(69, 19) runs from 69 to 69 + 18 * 10 = 249 pt.
std::vector<std::int32_t> Grid(std::int32_t firstPoint, int count) {
    std::vector<std::int32_t> xs;
    for (int k = 0; k < count; ++k)
        xs.push_back(Points(firstPoint + 10 * k));
    return xs;
}

class NumericalPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadSyntheticFonts(); }

    // Lays out part 1234 with whatever rows_ holds now. The result is page_ itself, so a later
    // build changes what an earlier reference shows.
    const NumericalListingPageSet& Built(bool continued = false) {
        page_.Build(fixture_.catalog, fixture_.PartNumbered("1234"), rows_, continued);
        return page_;
    }

    // The page's ShownPart points into this catalogue. Being declared first, the catalogue is
    // destroyed last and outlives the page.
    NumericalCatalog fixture_;
    std::vector<ListingDates> rows_;
    NumericalListingPageSet page_;
};

// No rows are added, so this also shows that a part without usages still gets its full three-line
// header and the kUsages state.
TEST_F(NumericalPageTest, FirstPageHeaderCentresCodeUpcAndProductLine) {
    const TextElement& text = Built().Text();
    EXPECT_EQ(page_.State(), NumericalPageState::kUsages);
    // Compares addresses: the page must refer to the catalogue's own part, not to a copy.
    EXPECT_EQ(page_.ShownPart(), &fixture_.PartNumbered("1234"));
    // The PC code shares the part number's baseline, centred on 153 pt.
    EXPECT_THAT(RunsOnBaseline(text, 0),
                ElementsAre(Pair(0, "1234"), Pair(kCentre - kWideGlyph, "A1")));
    // "UPC: " is four glyphs and a blank, and twelve digits follow, hence 16 glyphs and one blank.
    // The last digit is the check digit worked out from the 11 stored: 3 * (0+2+4+6+8+0) +
    // (1+3+5+7+9) = 85, and 5 more reaches a multiple of ten.
    const std::int32_t upcStart = kCentre - (16 * kWideGlyph + kWideBlank) / 2;
    EXPECT_THAT(RunsOnBaseline(text, Points(15)),
                ElementsAre(Pair(upcStart, "UPC: "),
                            Pair(upcStart + 4 * kWideGlyph + kWideBlank, "012345678905")));
    EXPECT_THAT(RunsOnBaseline(text, Points(30)),
                ElementsAre(Pair(kCentre - (12 * kGlyph + kBlank) / 2, "Lumival Shock")));
    // Runs 0 to 3 are the part number, the code, the UPC label and its digits, which makes the
    // product line run 4.
    EXPECT_EQ(PlacedRuns(text.Text())[4].font, 3);
}

TEST_F(NumericalPageTest, PartWithoutCodeShowsItsBarCodeWithoutCheckDigit) {
    page_.Build(fixture_.catalog, fixture_.PartNumbered("77"), rows_);
    EXPECT_THAT(RunsOnBaseline(page_.Text(), 0), ElementsAre(Pair(0, "77")));
    const Line upc = RunsOnBaseline(page_.Text(), Points(15));
    ASSERT_EQ(upc.size(), 2u);
    // The ten digits appear as stored, unlike the 11-digit code of part 1234, which gains a
    // twelfth.
    EXPECT_EQ(upc[1].second, "0123456789");
}

TEST_F(NumericalPageTest, ContinuedPageHasOneHeaderLine) {
    fixture_.AddHeading(rows_, "PASSENGER CARS");
    fixture_.AddEntry(rows_, "BUICK", "CENTURY", "F", 1999, 2004);
    const TextElement& text = Built(true).Text();
    EXPECT_TRUE(page_.IsContinued());
    // The dump gives font:characters for successive runs: three header runs in font 0, then the
    // heading in font 4. With one header line instead of three, the first row stands at 15 pt
    // rather than 41.
    EXPECT_THAT(RunCharacters(text.Text()), ::testing::StartsWith("0:1234|0:\x97|0:Continued|4:"));
    EXPECT_THAT(page_.LaidRows(), ElementsAre(LaidUsageRow{0, Points(15), LaidRowKind::kHeading},
                                              LaidUsageRow{1, Points(26), LaidRowKind::kEntry}));
}

TEST_F(NumericalPageTest, EntryLineHasNamesDotsCodesAndYears) {
    fixture_.AddHeading(rows_, "PASSENGER CARS");
    fixture_.AddEntry(rows_, "BUICK", "CENTURY", "FL", 1999, 2004);
    const TextElement& text = Built().Text();

    // Words are laid as separate runs and the blank between them has none, so CARS starts after
    // nine glyphs and one blank.
    EXPECT_THAT(RunsOnBaseline(text, kFirstRowBaseline),
                ElementsAre(Pair(0, "PASSENGER"), Pair(9 * kGlyph + kBlank, "CARS")));
    const std::int32_t y = kFirstRowBaseline + Points(11);
    Line expected = {
        {0, "BUICK"}, {5 * kGlyph + kBlank, "\x97"}, {6 * kGlyph + 2 * kBlank, "CENTURY"}};
    // The names end at 13 glyphs and two blanks (68.4 pt): 19 dots from 69 pt to 249 pt.
    for (const std::int32_t x : Grid(69, 19))
        expected.emplace_back(x, ".");
    // Codes are laid before the years although they stand to their right. They end at the right
    // edge, so FL starts two glyphs before it. The order matters, because the line is compared run
    // by run.
    expected.emplace_back(kRightEdge - 2 * kGlyph, "FL");
    expected.emplace_back(Points(254), "99-04");
    EXPECT_THAT(RunsOnBaseline(text, y), ElementsAreArray(expected));
    EXPECT_EQ(PlacedRuns(text.Text())[0].font, 0);
    // Laid rows name the index of the vehicle row. The years row at index 2 gets no item of its
    // own.
    EXPECT_THAT(page_.LaidRows(),
                ElementsAre(LaidUsageRow{0, kFirstRowBaseline, LaidRowKind::kHeading},
                            LaidUsageRow{1, y, LaidRowKind::kEntry}));
}

struct VehicleLineCase {
    const char* name;
    std::string make;
    std::string model;
    // Expected x of the leader dots on the entry's first line; empty when the line must have no
    // leader.
    std::vector<std::int32_t> dots;
    bool wraps;
    std::int32_t nextEntryBelow; // from the entry's baseline to the next one's
};

TEST_F(NumericalPageTest, VehicleLineGetsDotsOnlyWhenOnOneLineEndingBy234Points) {
    const VehicleLineCase cases[] = {
        {"short", "BUICK", "CENTURY", Grid(69, 19), false, Points(11)},
        // 47 glyphs end at 229.5 pt, 48 at 234.4 pt.
        {"ends by 234 pt", kDottedMake, "", Grid(239, 2), false, Points(11)},
        {"ends beyond 234 pt", kUndottedMake, "", {}, false, Points(11)},
        {"wraps", kLongMake, kLongModel, {}, true, Points(22)},
    };
    for (const VehicleLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows persist between cases, so without clearing them this case's vehicles would
        // follow those of the previous one.
        rows_.clear();
        fixture_.AddHeading(rows_, "PASSENGER CARS");
        fixture_.AddEntry(rows_, c.make, c.model, "R", 2001, 2001);
        // A different vehicle, so it starts an entry of its own and shows how much height the one
        // above took up.
        fixture_.AddEntry(rows_, "BUICK", "REGAL", "F", 1990, 1995);
        const TextElement& text = Built().Text();
        const std::int32_t y = kFirstRowBaseline + Points(11);

        EXPECT_EQ(DotsOnBaseline(text, y), c.dots);
        // Codes and years stand on the first line whatever the wrap.
        const Line first = RunsOnBaseline(text, y);
        // Guards the size() - 2 below, which would wrap round on a shorter line.
        ASSERT_GE(first.size(), 2u);
        EXPECT_EQ(first[first.size() - 2], std::make_pair(kRightEdge - kGlyph, std::string("R")));
        EXPECT_EQ(first.back(), std::make_pair(Points(254), std::string("01")));
        // A wrapped vehicle line continues 12 pt in.
        const Line second = RunsOnBaseline(text, y + Points(11));
        // For a vehicle on one line, this baseline already belongs to the BUICK REGAL entry, so
        // the indent is checked just for the wrapped case.
        if (c.wraps) {
            ASSERT_FALSE(second.empty());
            EXPECT_EQ(second.front().first, Points(12));
        }
        ASSERT_EQ(page_.LaidRows().size(), 3u);
        EXPECT_EQ(page_.LaidRows()[2].baseline, y + c.nextEntryBelow);
    }
}

// The first dot stands at the first of 9, 19, ... 249 pt at or after xEnd: 228 and 229 both give
// 229, while 234 gives 239. Past 234 pt there are no dots at all, even at 248, where the 249
// position would still be free.
TEST(NumericalDotLeader, DotsStandOnTheTenPointGridEndingAt249Points) {
    const std::pair<std::int32_t, std::vector<std::int32_t>> cases[] = {
        {Points(229), Grid(229, 3)}, {Points(228), Grid(229, 3)}, {Points(234), Grid(239, 2)},
        {Points(234) + 1, {}},       {Points(248), {}},           {0, Grid(9, 25)},
    };
    for (const auto& [xEnd, dots] : cases)
        EXPECT_EQ(DotLeaderPositions(xEnd), dots) << xEnd;
}

// Equal years print once, single-digit years keep their zero, and zero years give the dash. The
// months of 3 in the second case leave the text unchanged.
TEST(NumericalYears, PrintTwoDigitYearsOrAnEmDash) {
    const std::pair<ListingDates, const char*> cases[] = {
        {{1999, 2004, 0, 0}, "99-04"}, {{2004, 2004, 3, 3}, "04"}, {{2000, 2009, 0, 0}, "00-09"},
        {{1905, 1999, 0, 0}, "05-99"}, {{0, 0, 0, 0}, "\x97"},
    };
    for (const auto& [years, text] : cases)
        EXPECT_EQ(YearsText(years), text) << years.fromYear << "-" << years.toYear;
}

struct RepeatCase {
    std::string make;
    std::string model;
    // Consecutive entries for the same vehicle, with different codes and years; at most three, the
    // number of codes the test supplies.
    int entries;
    std::int32_t nextEntryBelow;
};

// The space taken is 11 pt times the larger of the name lines and the entries. Two name lines with
// one or two entries take 22 pt; with three entries the codes need 33.
TEST_F(NumericalPageTest, RepeatedVehicleShowsNamesOnceAndOneCodeLinePerEntry) {
    const RepeatCase cases[] = {
        {"BUICK", "CENTURY", 3, Points(33)},
        // After a wrapped vehicle line the next entry starts below both its lines, or below
        // the code lines when they are more.
        {kLongMake, kLongModel, 1, Points(22)},
        {kLongMake, kLongModel, 2, Points(22)},
        {kLongMake, kLongModel, 3, Points(33)},
    };
    const char* const codes[] = {"F", "R", "B"};
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE(c.model + " x" + std::to_string(c.entries));
        rows_.clear();
        fixture_.AddHeading(rows_, "PASSENGER CARS");
        for (int i = 0; i < c.entries; ++i)
            fixture_.AddEntry(rows_, c.make, c.model, codes[i], 2000 - 5 * i, 2004 - 5 * i);
        fixture_.AddEntry(rows_, "BUICK", "REGAL", "F", 2001, 2002);
        const TextElement& text = Built().Text();

        const std::int32_t y = kFirstRowBaseline + Points(11);
        std::vector<LaidUsageRow> expected = {{0, kFirstRowBaseline, LaidRowKind::kHeading},
                                              {1, y, LaidRowKind::kEntry}};
        for (int i = 1; i < c.entries; ++i) {
            const std::int32_t repeatY = y + Points(11) * i;
            // The heading is row 0 and an entry takes two rows, so repeat i is at 1 + 2i: the
            // third entry is row 5.
            expected.push_back({1 + 2u * i, repeatY, LaidRowKind::kRepeatedVehicle});
            // Codes and years only; a wrapped second line of names may stand beside them.
            const Line line = RunsOnBaseline(text, repeatY);
            ASSERT_GE(line.size(), 2u);
            EXPECT_EQ(line[line.size() - 2],
                      std::make_pair(kRightEdge - kGlyph, std::string(codes[i])));
            EXPECT_EQ(line.back().first, Points(254));
        }
        expected.push_back({1 + 2u * c.entries, y + c.nextEntryBelow, LaidRowKind::kEntry});
        EXPECT_THAT(page_.LaidRows(), ElementsAreArray(expected));

        const std::string plain = PlainCharacters(text.Text());
        // Finding the same position from the front and from the back shows the name is not laid
        // twice. The text has no blanks between words, so a whole model of several words would not
        // match; its first three characters do.
        EXPECT_EQ(plain.find(c.model.substr(0, 3)), plain.rfind(c.model.substr(0, 3)));
    }
}

// Row 0 is the heading, rows 1 and 2 the first entry, rows 3 and 4 its repeat. Four rows stop
// between the repeat's vehicle and years, three stop after a whole entry, and two leave the first
// vehicle without years.
TEST_F(NumericalPageTest, RowsEndingInAVehicleRowWithoutYearsLeaveItOut) {
    // The rows after the span would make a repeated vehicle if the layout looked past its end.
    fixture_.AddHeading(rows_, "PASSENGER CARS");
    fixture_.AddEntry(rows_, "BUICK", "CENTURY", "F", 1999, 2004);
    fixture_.AddEntry(rows_, "BUICK", "CENTURY", "R", 1999, 2004);
    const std::vector<LaidUsageRow> headingAndEntry = {
        {0, kFirstRowBaseline, LaidRowKind::kHeading},
        {1, kFirstRowBaseline + Points(11), LaidRowKind::kEntry}};
    const std::pair<std::size_t, std::vector<LaidUsageRow>> cases[] = {
        {4, headingAndEntry},
        {3, headingAndEntry},
        {2, {{0, kFirstRowBaseline, LaidRowKind::kHeading}}},
    };
    for (const auto& [rowCount, laid] : cases) {
        SCOPED_TRACE(rowCount);
        page_.Build(fixture_.catalog, fixture_.PartNumbered("1234"),
                    std::span<const ListingDates>(rows_).first(rowCount));
        EXPECT_EQ(page_.LaidRows(), laid);
        // This is where the repeat would stand, or a second line of the entry, so nothing of the
        // cut-off vehicle may be laid here.
        EXPECT_THAT(RunsOnBaseline(page_.Text(), kFirstRowBaseline + Points(22)), IsEmpty());
    }
}

TEST_F(NumericalPageTest, NamesAreShownInDisplayForm) {
    fixture_.AddHeading(rows_, "LIGHT TRUCKS");
    fixture_.AddEntry(rows_, "CHEVROLET", "C10 1[[1]] TON", "B", 1970, 1972);
    const std::string plain = PlainCharacters(Built().Text().Text());
    // The marked-up fraction becomes the single character 0xBD, one half in Windows-1252. The
    // blanks are missing because the dump joins the runs directly.
    EXPECT_NE(plain.find("C101\xBDTON"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("[["), std::string::npos);
}

TEST_F(NumericalPageTest, StartPageShowsTheDisclaimerInAFrame) {
    page_.Build();
    EXPECT_EQ(page_.State(), NumericalPageState::kStartPage);
    EXPECT_EQ(page_.ShownPart(), nullptr);
    EXPECT_THAT(page_.LaidRows(), IsEmpty());
    EXPECT_THAT(page_.Paginate(Points(10)), IsEmpty());
    const std::string plain = PlainCharacters(page_.Text().Text());
    EXPECT_THAT(plain, ::testing::StartsWith("Manufacturerisnotresponsible"));
    EXPECT_THAT(plain, ::testing::EndsWith("modifiedchassisorengines."));
    // Wrapped at 306 pt in font 3 with 11 pt leading.
    const std::vector<PlacedRun> runs = PlacedRuns(page_.Text().Text());
    EXPECT_EQ(runs.front().font, 3);
    // A last baseline above zero proves the text wrapped; the remainder check shows that it fell
    // on whole 11 pt lines.
    EXPECT_GT(runs.back().y, 0);
    EXPECT_EQ(runs.back().y % Points(11), 0);

    const PageRect& ink = page_.Text().Extent();
    // The frame starts at 4 pt and keeps 3 pt clear on both sides of the ink, so its far edges are
    // at 4 + 3 + ink + 3, the ink size plus 10 pt.
    EXPECT_EQ(page_.Extent(), (PageRect{Points(4), Points(4), ink.Width() + Points(10),
                                        ink.Height() + Points(10)}));
}

TEST_F(NumericalPageTest, ANewPageSetIsNeverBuiltAndDrawsNothing) {
    EXPECT_EQ(page_.State(), NumericalPageState::kNeverBuilt);
    RecordingDeviceContext device;
    ScriptedUi ui;
    {
        GdiRenderer renderer(96, 96, device, MakeRgb(255, 255, 255), ui);
        // Makes a full 8 by 11 inch area visible, so the lack of output comes from the page and
        // not from clipping.
        renderer.SetVisible({0, 0, kPageUnitsPerInch * 8, kPageUnitsPerInch * 11});
        page_.Draw({0, 0}, renderer);
    }
    EXPECT_THAT(device.CallsStartingWith("Rectangle"), IsEmpty());
    EXPECT_THAT(device.CallsStartingWith("TextOut"), IsEmpty());
}

TEST_F(NumericalPageTest, DrawsTheFrameAndTheTextThreePointsInside) {
    fixture_.AddHeading(rows_, "PASSENGER CARS");
    fixture_.AddEntry(rows_, "BUICK", "CENTURY", "F", 1999, 2004);
    Built();
    // At 720 dpi a point is ten pixels.
    constexpr int kDpi = 720;
    RecordingDeviceContext device({kDpi, kDpi}, {0, 0, 8 * kDpi, 11 * kDpi});
    ScriptedUi ui;
    const PagePoint origin{Points(20), Points(30)};
    {
        GdiRenderer renderer(kDpi, kDpi, device, MakeRgb(255, 255, 255), ui);
        renderer.SetVisible({0, 0, kPageUnitsPerInch * 8, kPageUnitsPerInch * 11});
        page_.Draw(origin, renderer);
    }
    // The origin of (20, 30) pt plus the frame's own 4 pt puts its corner at (24, 34) pt, which is
    // pixel (240, 340) in the expected call.
    const PageRect frame = Offset(page_.Extent(), origin);
    const auto px = [](std::int32_t page) { return std::to_string(PageToDevice(page, kDpi)); };
    EXPECT_THAT(device.CallsStartingWith("CreateGeometricPen"),
                ElementsAre("CreateGeometricPen 5 flat miter #000000 -> pen1"));
    EXPECT_THAT(device.CallsStartingWith("Rectangle"),
                ElementsAre("Rectangle 240 340 " + px(frame.right) + " " + px(frame.bottom) +
                            " pen=pen1 brush=null-brush"));
    // The text's ink box starts 3 pt right of and below the frame's corner.
    const PageRect& ink = page_.Text().Extent();
    const std::vector<std::string> texts = device.CallsStartingWith("TextOut");
    ASSERT_FALSE(texts.empty());
    // Cuts the call before the quoted characters and compares the position alone. The first run
    // sits at the text's own origin, so subtracting the ink's left and top gives its place: ink
    // reaching 10 pt above the baseline would put that baseline at 34 + 3 + 10 = 47 pt.
    EXPECT_EQ(texts.front().substr(0, texts.front().find(" \"")),
              "TextOut " + px(frame.left + Points(3) - ink.left) + " " +
                  px(frame.top + Points(3) - ink.top));
}

} // namespace
} // namespace tarq::testing
