// The settings store in memory: values of either kind, reads of the wrong kind, failed writes.

#include "platform/testing/memory_settings_store.h"

#include <gtest/gtest.h>

namespace tarq {
namespace {

TEST(MemorySettingsStore, ReadsAValueOnlyAsItsOwnKind) {
    MemorySettingsStore store;
    store.Put("rates", "discount", std::string("12"));
    store.Put("user", "isCanadian", 1);
    // Text that looks like a number is not converted. A value of the wrong kind gives nullopt,
    // just as an absent one does.
    EXPECT_EQ(store.ReadInteger("rates", "discount"), std::nullopt);
    EXPECT_EQ(store.ReadText("rates", "discount"), "12");
    EXPECT_EQ(store.ReadInteger("user", "isCanadian"), 1);
    EXPECT_EQ(store.ReadText("user", "isCanadian"), std::nullopt);
    EXPECT_EQ(store.ReadInteger("user", "absent"), std::nullopt);
}

TEST(MemorySettingsStore, AFailedWriteKeepsTheValueBefore) {
    MemorySettingsStore store;
    ASSERT_TRUE(store.WriteText("user", "name", "Ada"));
    store.SetWritesFail(true);
    EXPECT_FALSE(store.WriteText("user", "name", "Bea"));
    // A failed write of the other kind must not turn the stored text into a number either.
    EXPECT_FALSE(store.WriteInteger("user", "name", 3));
    EXPECT_EQ(store.ReadText("user", "name"), "Ada");
    // The log holds the one write that succeeded; the two refused ones leave no entry in it.
    const std::vector<MemorySettingsStore::Write> written{{"user", "name", std::string("Ada")}};
    EXPECT_EQ(store.Writes(), written);
}

} // namespace
} // namespace tarq
