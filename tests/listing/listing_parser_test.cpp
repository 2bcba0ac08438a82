// Reading the listing text: the elements and attributes, part resolution and every message
// that stops reading.

#include "tests/listing/listing_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarq::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ListingParser, ComposesAListingWithoutApplications) {
    StandardListing listing("<listing dates=\"1990-1995\">\n</listing>");
    ASSERT_TRUE(listing.catalog->loaded) << listing.catalog->diagnostics.str();
    EXPECT_TRUE(listing.composed()) << listing.message();
    EXPECT_THAT(listing.composer().frontRows(), IsEmpty());
    EXPECT_THAT(listing.composer().rearRows(), IsEmpty());
}

TEST(ListingParser, PlacesPartsByLocation) {
    StandardListing listing("<listing><a loc=\"FRONT\"><p mg=\"1001\"/><p mg=\"2001\" "
                            "loc=\"REAR\"/><p mg=\"1002\"/></a></listing>");
    ASSERT_TRUE(listing.composed()) << listing.message();
    EXPECT_THAT(RowTexts(listing.composer().frontRows()),
                ElementsAre("0 KELVRA [1001|1001]", "0 KELVRA [1002|1002]"));
    EXPECT_THAT(RowTexts(listing.composer().rearRows()), ElementsAre("2 LUMIVAL [2001|2001]"));
}

} // namespace
} // namespace tarq::testing
