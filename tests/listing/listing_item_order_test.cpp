// The keyboard's walk over a listing: which items it offers (exactly what hovering
// highlights), their reading order, and where each arrow key goes from an item.

#include "listing/listing_item_order.h"
#include "page/page_units.h"
#include "tests/listing/presentation_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarq {
namespace {

using ::testing::ElementsAre;
using testing::PresentedListing;

constexpr PagePoint kOrigin{Points(4), Points(4)};

// Front: a shock on both sides whose left one is superseded by a part on the superseding row
// below (a line with a left cell alone and no label); rear: a shock on both sides.
constexpr const char* kListing = "<a loc=\"FRONT\" side=\"LEFT\"><p mg=\"1001\" su=\"1002\"/></a>"
                                 "<a loc=\"FRONT\" side=\"RIGHT\"><p mg=\"1001\"/></a>"
                                 "<a loc=\"FRONT\" side=\"LEFT\"><p mg=\"1002\"/></a>"
                                 "<a loc=\"REAR\"><p mg=\"1002\"/></a>";

// Names each item of `order` after the row and item whose drawn rectangle it is, as
// "front 0 left".
std::vector<std::string> Names(const ListingItemOrder& order, const ListingComposer& listing) {
    std::vector<std::string> names;
    for (std::size_t index = 0; index < order.Size(); ++index) {
        std::string name = "?";
        for (const ListingSection section : {ListingSection::kFront, ListingSection::kRear}) {
            const std::size_t rows = section == ListingSection::kFront ? listing.frontRows().size()
                                                                       : listing.rearRows().size();
            for (std::size_t row = 0; row < rows; ++row) {
                for (const auto& [item, itemName] : {std::pair{ListingItem::kLeft, "left"},
                                                     std::pair{ListingItem::kLabel, "label"},
                                                     std::pair{ListingItem::kRight, "right"}}) {
                    if (DrawnItemRect(listing, kOrigin, section, row, item) == order.Rect(index))
                        name = std::string(section == ListingSection::kFront ? "front " : "rear ") +
                               std::to_string(row) + " " + itemName;
                }
            }
        }
        names.push_back(name);
    }
    return names;
}

class ListingItemOrderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(page_.built) << page_.catalog.diagnostics.str(); }

    PresentedListing page_{kListing};
    ListingComposer& listing_ = page_.presentation.composer();
};

TEST_F(ListingItemOrderTest, OffersWhatHoveringHighlightsInReadingOrder) {
    const ListingItemOrder order(listing_, kOrigin);
    EXPECT_THAT(Names(order, listing_),
                ElementsAre("front 0 left", "front 0 label", "front 0 right", "front 1 left",
                            "rear 0 left", "rear 0 label", "rear 0 right"));
    // A hover over the middle of each item highlights that item.
    for (std::size_t index = 0; index < order.Size(); ++index) {
        const PagePoint middle = CentreOf(order.Rect(index));
        TrackingContext pointer = page_.PointerAt(middle);
        EXPECT_GE(page_.presentation.Track(pointer, kTrackPointerMoved), 0) << index;
        EXPECT_TRUE(pointer.highlight) << index;
        EXPECT_EQ(order.ItemAt(CentreOf(pointer.focusArea)), index);
    }
}

TEST_F(ListingItemOrderTest, EachArrowGoesWhereTheEyeExpects) {
    const ListingItemOrder order(listing_, kOrigin);
    ASSERT_EQ(order.Size(), 7u);
    struct Case {
        std::optional<std::size_t> from;
        ItemStep step;
        std::optional<std::size_t> to;
    };
    const std::optional<std::size_t> none;
    const Case cases[] = {
        // Without an item the walk starts at either end.
        {none, ItemStep::kDown, 0},
        {none, ItemStep::kRight, 0},
        {none, ItemStep::kUp, 6},
        {none, ItemStep::kLeft, 6},
        // Left and right run on through the lines and stop at the ends.
        {2, ItemStep::kRight, 3},
        {3, ItemStep::kLeft, 2},
        {0, ItemStep::kLeft, none},
        {6, ItemStep::kRight, none},
        // Up and down go to the nearest item in x of the next line that has items: the lone
        // left cell from anywhere next to it, the rear's left cell below it.
        {0, ItemStep::kDown, 3},
        {2, ItemStep::kDown, 3},
        {3, ItemStep::kDown, 4},
        {6, ItemStep::kUp, 3},
        {3, ItemStep::kUp, 0},
        {0, ItemStep::kUp, none},
        {5, ItemStep::kDown, none},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(order.Step(test.from, test.step), test.to)
            << "from " << (test.from ? std::to_string(*test.from) : "none") << " step "
            << static_cast<int>(test.step);
    }
}

TEST(ListingItemOrder, AnEmptyListingOffersNothing) {
    PresentedListing page("<a loc=\"FRONT\"></a>");
    const ListingItemOrder order(page.presentation.composer(), kOrigin);
    EXPECT_EQ(order.Size(), 0u);
    EXPECT_EQ(order.Step(std::nullopt, ItemStep::kDown), std::nullopt);
    EXPECT_EQ(order.ItemAt(kOrigin), std::nullopt);
}

} // namespace
} // namespace tarq
