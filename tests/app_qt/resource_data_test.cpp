#include "app/qt/resource_data.h"

#include <gtest/gtest.h>

namespace tarq {
namespace {

TEST(ResourceDataTest, AMissingResourceReadsAsNone) {
    EXPECT_FALSE(ReadResource("no/such/resource.json").has_value());
}

} // namespace
} // namespace tarq
