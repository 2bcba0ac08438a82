// Breaking a numerical listing into printed pages, from where its headings and entries were
// laid, and building the printed pages.

#include "page/numerical_listing_page_set.h"
#include "page/numerical_pagination.h"
#include "page/page_units.h"
#include "tests/page/numerical_fixture.h"
#include "tests/page/run_text_dump.h"
#include "tests/page/synthetic_fonts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tarq {

void PrintTo(const NumericalPageSlice& page, std::ostream* out) {
    *out << "{rows " << page.firstRow << "+" << page.rowCount << ", items " << page.firstItem << "+"
         << page.itemCount << (page.continued ? ", continued}" : "}");
}

namespace testing {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

constexpr LaidRowKind H = LaidRowKind::kHeading;
constexpr LaidRowKind E = LaidRowKind::kEntry;
constexpr LaidRowKind R = LaidRowKind::kRepeatedVehicle;

// Two groups laid 11 pt apart from 41 pt: H E E E | H E R R E, 16 rows. The text's ink runs
// from 10 pt above the first baseline to 3 pt below the last.
const std::vector<LaidUsageRow>& Laid() {
    static const std::vector<LaidUsageRow> laid = [] {
        const LaidRowKind kinds[] = {H, E, E, E, H, E, R, R, E};
        std::vector<LaidUsageRow> rows;
        std::size_t row = 0;
        std::int32_t baseline = Points(41);
        for (const LaidRowKind kind : kinds) {
            rows.push_back({row, baseline, kind});
            row += kind == H ? 1 : 2;
            baseline += Points(11);
        }
        return rows;
    }();
    return laid;
}
constexpr std::size_t kRowCount = 16;
constexpr PageRect kTextExtent{0, -Points(10), Points(300), Points(132)};

// A page as (first item, item count).
using Items = std::pair<std::size_t, std::size_t>;

std::vector<Items> PagesAt(std::int32_t availableHeight) {
    std::vector<Items> items;
    const std::vector<NumericalPageSlice> pages =
        PaginateUsage(Laid(), kRowCount, kTextExtent, availableHeight);
    std::size_t nextRow = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const NumericalPageSlice& page = pages[i];
        items.emplace_back(page.firstItem, page.itemCount);
        // The pages cover the rows in order, each starting at its first item's row.
        EXPECT_EQ(page.firstRow, nextRow);
        EXPECT_EQ(page.firstRow, Laid()[page.firstItem].row);
        EXPECT_EQ(page.continued, i > 0);
        nextRow = page.firstRow + page.rowCount;
    }
    EXPECT_EQ(nextRow, kRowCount);
    return items;
}

struct PaginationCase {
    const char* name;
    std::int32_t availableHeight;
    std::vector<Items> pages;
};

// The first page's limit is the available height less 21 pt (10 pt of ink above the first
// baseline, 11 pt below the last); a continued page's is 15 pt less again, counted from its
// first baseline.
TEST(NumericalPagination, BreaksBeforeTheLastEntryThatStartedWithinThePage) {
    const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const PaginationCase cases[] = {
        {"everything fits", Points(200), {{0, 9}}},
        {"text bottom exactly at the limit", Points(153), {{0, 9}}},
        // The last entry starts within the limit (129 pt) but the text passes it (132 pt).
        {"text bottom passes the limit", Points(152), {{0, 8}, {8, 1}}},
        {"entry exactly at the limit stays", Points(95), {{0, 3}, {3, 6}}},
        {"entry just past the limit moves", Points(94), {{0, 2}, {2, 3}, {5, 4}}},
        // The limit falls among the repeated vehicles: they stay with the entry they repeat.
        {"limit among repeated vehicles", Points(131), {{0, 5}, {5, 4}}},
        {"limit on a repeated vehicle", Points(139), {{0, 5}, {5, 4}}},
        // Every page holds one entry with its repeated vehicles; a heading keeps its entry.
        {"no room", 0, {{0, 2}, {2, 1}, {3, 1}, {4, 4}, {8, 1}}},
        {"negative room", -Points(1000), {{0, 2}, {2, 1}, {3, 1}, {4, 4}, {8, 1}}},
        {"least height", kMin, {{0, 2}, {2, 1}, {3, 1}, {4, 4}, {8, 1}}},
        {"greatest height", kMax, {{0, 9}}},
    };
    for (const PaginationCase& c : cases)
        EXPECT_EQ(PagesAt(c.availableHeight), c.pages) << c.name;
}

TEST(NumericalPagination, ListingWithoutRowsIsOnePage) {
    EXPECT_THAT(PaginateUsage({}, 0, kTextExtent, 0), ElementsAre(NumericalPageSlice{}));
    // A vehicle row without its years row is laid out as nothing but still belongs to a page.
    EXPECT_THAT(PaginateUsage({}, 1, kTextExtent, 0),
                ElementsAre(NumericalPageSlice{0, 1, 0, 0, false}));
}

class NumericalPrintedPagesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadSyntheticFonts(); }

    void SetUp() override {
        fixture_.AddHeading(rows_, "PASSENGER CARS");
        fixture_.AddEntry(rows_, "BUICK", "CENTURY", "F", 2000, 2004);
        fixture_.AddEntry(rows_, "BUICK", "CENTURY", "R", 1995, 1999);
        fixture_.AddEntry(rows_, "BUICK", "REGAL", "B", 1990, 1994);
        fixture_.AddHeading(rows_, "LIGHT TRUCKS");
        fixture_.AddEntry(rows_, "CHEVROLET", "S10", "F", 1996, 2003);
        page_.Build(fixture_.catalog, fixture_.PartNumbered("1234"), rows_);
    }

    NumericalCatalog fixture_;
    std::vector<ListingDates> rows_;
    NumericalListingPageSet page_;
};

TEST_F(NumericalPrintedPagesTest, ListingThatFitsIsOnePageLikeTheWhole) {
    const std::vector<NumericalPageSlice> slices = page_.Paginate(Points(700));
    EXPECT_THAT(slices, ElementsAre(NumericalPageSlice{0, rows_.size(), 0, 6, false}));
    const std::vector<NumericalListingPageSet> printed =
        page_.BuildPrintedPages(fixture_.catalog, rows_, slices);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].Extent(), page_.Extent());
    EXPECT_EQ(printed[0].LaidRows(), page_.LaidRows());
}

TEST_F(NumericalPrintedPagesTest, LaterPagesAreContinuedAndBuiltFromTheirRows) {
    // Room for the header, the first heading and the CENTURY entry with its repeat.
    const std::int32_t height =
        page_.LaidRows()[3].baseline - page_.Text().Extent().top + Points(11);
    const std::vector<NumericalPageSlice> slices = page_.Paginate(height);
    EXPECT_THAT(slices, ElementsAre(NumericalPageSlice{0, 5, 0, 3, false},
                                    NumericalPageSlice{5, 5, 3, 3, true}));
    const std::vector<NumericalListingPageSet> printed =
        page_.BuildPrintedPages(fixture_.catalog, rows_, slices);
    ASSERT_EQ(printed.size(), 2u);

    EXPECT_FALSE(printed[0].IsContinued());
    EXPECT_THAT(PlainCharacters(printed[0].Text().Text()), StartsWith("1234A1UPC:"));
    EXPECT_EQ(printed[0].LaidRows().size(), 3u);

    EXPECT_TRUE(printed[1].IsContinued());
    EXPECT_EQ(printed[1].ShownPart(), page_.ShownPart());
    EXPECT_THAT(PlainCharacters(printed[1].Text().Text()), StartsWith("1234\x97"
                                                                      "ContinuedBUICK\x97REGAL"));
    // The continued page starts one 15 pt header line down.
    EXPECT_THAT(printed[1].LaidRows(),
                ElementsAre(LaidUsageRow{0, Points(15), LaidRowKind::kEntry},
                            LaidUsageRow{2, Points(26), LaidRowKind::kHeading},
                            LaidUsageRow{3, Points(37), LaidRowKind::kEntry}));
    // The usage rows themselves are left as they were: the years rows keep their months.
    EXPECT_EQ(rows_[2], ListingDates(2000, 2004, 0, 0));
}

} // namespace
} // namespace testing
} // namespace tarq
