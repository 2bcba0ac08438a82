// The user's settings: what the first start reads from the store, values of the wrong kind or
// out of range read as never set, the "never set up" discount, and what is written at exit.

#include "app/user_settings.h"
#include "platform/testing/memory_settings_store.h"

#include <gtest/gtest.h>

namespace tarq {
namespace {

using Value = MemorySettingsStore::Value;
constexpr double kCanadianRate = 1.585521;

// One set of stored values and what the first start makes of them; an empty optional means the key
// was never stored.
struct StoredRates {
    const char* name;
    std::optional<Value> discount;
    std::optional<Value> labour;
    std::optional<Value> canadian;
    // What the first start gives.
    std::int32_t discountRead;
    std::int32_t labourRead;
    bool canadianRead;
    bool introduction;
};

// A discount up to 99 counts as set up; 100, a negative number or a text reads as 0 and asks for
// the introduction. Bad labour or currency values fall back to 0 and false without bringing the
// introduction back. Of the flag values here, only the integer 1 means Canadian.
const StoredRates kStoredRates[] = {
    {"NothingStored", {}, {}, {}, 0, 0, false, true},
    {"AllSet", 12, 4500, 1, 12, 4500, true, false},
    {"HighestSetUpDiscount", 99, 0, 0, 99, 0, false, false},
    {"DefaultDiscount", 100, {}, {}, 0, 0, false, true},
    {"NegativeDiscount", -1, {}, {}, 0, 0, false, true},
    {"DiscountAsText", std::string("12"), {}, {}, 0, 0, false, true},
    {"NegativeLabour", 5, -250, {}, 5, 0, false, false},
    {"LabourAsText", 5, std::string("4500"), {}, 5, 0, false, false},
    {"CanadianFlagTwo", 5, {}, 2, 5, 0, false, false},
    {"CanadianFlagNegative", 5, {}, -1, 5, 0, false, false},
    {"CanadianFlagAsText", 5, {}, std::string("1"), 5, 0, false, false},
};

class FirstStartRead : public ::testing::TestWithParam<StoredRates> {};

TEST_P(FirstStartRead, ReadsTheRatesAndTheCurrency) {
    const StoredRates& stored = GetParam();
    MemorySettingsStore store;
    if (stored.discount)
        store.Put("rates", "discount", *stored.discount);
    if (stored.labour)
        store.Put("rates", "labor", *stored.labour);
    if (stored.canadian)
        store.Put("user", "isCanadian", *stored.canadian);

    UserSettings settings(store);
    QuoteSettings quote;
    EXPECT_EQ(settings.ReadAtFirstStart(quote, kCanadianRate), stored.introduction);
    EXPECT_EQ(quote.discount, stored.discountRead);
    EXPECT_EQ(quote.labourRate, stored.labourRead);
    EXPECT_EQ(quote.canadian, stored.canadianRead);
    // The factor is the rate passed in, copied unchanged, so an exact comparison of doubles holds;
    // without the Canadian flag it stays 0.
    EXPECT_EQ(quote.currencyFactor, stored.canadianRead ? kCanadianRate : 0.0);
    // Put does not count as a write, so this shows that reading stores nothing.
    EXPECT_TRUE(store.Writes().empty());
}

// The row names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(StoredValues, FirstStartRead, ::testing::ValuesIn(kStoredRates),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(UserSettings, AFirstRunWritesTheDiscountBackSoTheSecondRunSkipsTheIntroduction) {
    MemorySettingsStore store;
    {
        UserSettings first(store);
        EXPECT_EQ(first.discountAsRead(), -1);
        QuoteSettings quote;
        EXPECT_TRUE(first.ReadAtFirstStart(quote, kCanadianRate));
        EXPECT_EQ(first.discountAsRead(), 100);
        // The quote now holds 0, which differs from the 100 read, so 0 is written. The labour rate
        // was read as 0 and is still 0, so it is not.
        first.WriteAtExit(quote);
    }
    const std::vector<MemorySettingsStore::Write> written{{"rates", "discount", 0}};
    EXPECT_EQ(store.Writes(), written);

    UserSettings second(store);
    QuoteSettings quote;
    // The stored 0 counts as a discount that was set up, and the exit finds nothing changed, so
    // the list of writes stays at one.
    EXPECT_FALSE(second.ReadAtFirstStart(quote, kCanadianRate));
    second.WriteAtExit(quote);
    EXPECT_EQ(store.Writes(), written);
}

TEST(UserSettings, WritesAtExitOnlyTheRatesThatChanged) {
    MemorySettingsStore store;
    store.Put("rates", "discount", 10);
    store.Put("rates", "labor", 3000);
    UserSettings settings(store);
    QuoteSettings quote;
    // This must run before WriteAtExit, which compares with the values read here: 10 stays 10 and
    // is skipped, 3000 becomes 3500 and is written.
    settings.ReadAtFirstStart(quote, kCanadianRate);
    quote.labourRate = 3500;
    settings.WriteAtExit(quote);
    const std::vector<MemorySettingsStore::Write> written{{"rates", "labor", 3500}};
    EXPECT_EQ(store.Writes(), written);
}

// A bad stored value is replaced by a sound one on the way out, never kept or mangled.
TEST(UserSettings, ReplacesADiscountOfTheWrongKindWithTheOneInUse) {
    MemorySettingsStore store;
    store.Put("rates", "discount", std::string("twelve"));
    UserSettings settings(store);
    QuoteSettings quote;
    ASSERT_TRUE(settings.ReadAtFirstStart(quote, kCanadianRate));
    quote.discount = 15;
    // The text counted as never set, so 15 differs from what was read and is stored as an integer
    // in its place.
    settings.WriteAtExit(quote);
    EXPECT_EQ(store.ReadInteger("rates", "discount"), 15);
}

TEST(UserSettings, ReadsAndWritesTheHeaderTextsAndTheCurrency) {
    MemorySettingsStore store;
    store.Put("user", "name", std::string("Ada Parts"));
    store.Put("user", "stateZip", std::string("OH 44101"));
    store.Put("user", "phone", 5551234); // the wrong kind reads as empty
    UserSettings settings(store);
    EXPECT_EQ(settings.ReadUserInfo(), (UserInfo{"Ada Parts", "", "", "OH 44101", ""}));

    // These two store at once, without waiting for WriteAtExit; the flag goes in as the integer 1,
    // which the first start reads as Canadian.
    settings.WriteUserText(kCityKey, "Akron");
    settings.WriteCanadian(true);
    EXPECT_EQ(store.ReadText("user", "city"), "Akron");
    EXPECT_EQ(store.ReadInteger("user", "isCanadian"), 1);
}

} // namespace
} // namespace tarq
