#include "catalogue/chunked_array.h"

#include <gtest/gtest.h>
#include <string>

namespace tarq {
namespace {

// Entries keep their place while more are added past the end of a chunk, and one taken off
// at a chunk's start leaves the chunk to be used again.
TEST(ChunkedArray, GrowsAcrossChunksWithoutMovingEntries) {
    ChunkedArray<std::string, 4> array;
    EXPECT_TRUE(array.empty());
    array.emplace_back() = "0";
    const std::string* first = &array[0];
    for (int k = 1; k < 9; ++k)
        array.emplace_back() = std::to_string(k);
    EXPECT_EQ(&array[0], first);
    ASSERT_EQ(array.size(), 9u);
    for (std::size_t k = 0; k < array.size(); ++k)
        EXPECT_EQ(array[k], std::to_string(k));

    array.pop_back();
    EXPECT_EQ(array.back(), "7");
    array.emplace_back() = "again";
    array.emplace_back() = "next";
    EXPECT_EQ(array.size(), 10u);
    EXPECT_EQ(array[8], "again");
    EXPECT_EQ(array.back(), "next");
}

} // namespace
} // namespace tarq
