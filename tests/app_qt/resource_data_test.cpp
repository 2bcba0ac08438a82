#include "app/qt/resource_data.h"

#include <QFile>
#include <cstdlib>
#include <gtest/gtest.h>

namespace tarq {
namespace {

TEST(ResourceDataTest, AMissingResourceOrAFolderReadsAsNone) {
    EXPECT_FALSE(ReadResource("no/such/resource.json").has_value());
    EXPECT_FALSE(ReadResource("movies").has_value());
}

// The movies are stored unpacked, the frame's tables packed: both read as their files.
TEST(ResourceDataTest, PackedAndUnpackedResourcesReadAsTheirFiles) {
    const char* source = std::getenv("TARQ_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    for (const char* path : {"movies/133.movie", "frame/menu.json"}) {
        const std::optional<QByteArray> bytes = ReadResource(path);
        ASSERT_TRUE(bytes.has_value()) << path;
        QFile file(QString(source) + "/resources/" + path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path;
        EXPECT_EQ(*bytes, file.readAll()) << path;
    }
}

} // namespace
} // namespace tarq
