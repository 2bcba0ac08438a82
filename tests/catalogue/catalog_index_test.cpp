#include "catalogue/catalog.h"
#include "catalogue/catalog_builder.h"
#include "tests/catalogue/catalog_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tarq {
namespace {

using testing::CatalogFixture;

// A binary index written field by field, so that tests can break any of them. The counts are
// derived from the names and the vindex unless given.
struct RawIndex {
    std::int32_t artOffset = 0;
    std::optional<std::int32_t> vindexCount;
    std::optional<std::int32_t> namesLength;
    std::string names{"Cars\0Alder\0Coupe\0", 17};
    // One group, one make, one model with a 5-byte ride-control text.
    std::vector<std::int32_t> vindex{9, 0, -1, 9, 0, 0, 5, 5, 5};
    std::string data = "<a/>\n";

    std::string Bytes() const {
        std::string bytes;
        AppendIndexInteger(bytes, artOffset);
        AppendIndexInteger(bytes, vindexCount.value_or(static_cast<std::int32_t>(vindex.size())));
        AppendIndexInteger(bytes, namesLength.value_or(static_cast<std::int32_t>(names.size())));
        bytes += names;
        for (std::int32_t entry : vindex)
            AppendIndexInteger(bytes, entry);
        bytes += data;
        return bytes;
    }
};

constexpr std::int32_t kRawDataBase = 12 + 17 + 9 * 4;

TEST(CatalogIndex, ReadsOneGroupMakeAndModelWithARideControlText) {
    CatalogFixture f(RawIndex{}.Bytes());
    ASSERT_TRUE(f.catalog.ReadIndex()) << f.messages();
    EXPECT_EQ(f.messages(), "");
    EXPECT_EQ(f.catalog.names(), std::string("Cars\0Alder\0Coupe\0", 17));
    EXPECT_EQ(f.catalog.chindex(), (std::vector<std::int32_t>{0, 5, 11}));
    const std::int32_t base = kRawDataBase;
    EXPECT_EQ(f.catalog.vindex(), (std::vector<std::int32_t>{9, 0x100, -1, 9, 0x100, base, base + 5,
                                                             base + 5, base + 5}));
    EXPECT_EQ(f.catalog.input()->Position(), base);
    const std::string* text = f.catalog.GetSectionText(6);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, "<a/>\n");
}

// Two groups: the first (number 1, with stray high bits) has two makes, the second none.
// The flags of each make are the OR of its models' non-empty texts, a group's also carry its
// number, and a model with three empty texts adds nothing.
TEST(CatalogIndex, SetsFlagsFromNonEmptyTexts) {
    RawIndex index;
    index.names = std::string("G\0M1\0a\0b\0M2\0c\0H\0", 16);
    index.vindex = {
        18, 0x7F1, -1, // group 1 with stray high bits
        12, 0,     0,  // make M1: models at 6 and 9
        2,  5,     5,  // a: ride control 0..2, steering 2..5
        5,  5,     5,  // b: nothing
        18, 0,     5,  // make M2
        5,  5,     9,  // c: lift support 5..9
        21, 2,     -1, // group 2 without makes
    };
    index.data = "123456789";
    CatalogFixture f(index.Bytes());
    ASSERT_TRUE(f.catalog.ReadIndex()) << f.messages();
    const std::vector<std::int32_t>& v = f.catalog.vindex();
    EXPECT_EQ(v[1], 1 | 0x100 | 0x200 | 0x400);
    EXPECT_EQ(v[4], 0x100 | 0x200);
    EXPECT_EQ(v[13], 0x400);
    EXPECT_EQ(v[19], 2);
}

// A make whose only model has no listing at all is valid; neither it nor its group gets a
// flag bit.
TEST(CatalogIndex, ModelWithoutTextsAddsNoFlags) {
    RawIndex index;
    index.vindex = {9, 2, -1, 9, 0x700, 0, 0, 0, 0};
    CatalogFixture f(index.Bytes());
    ASSERT_TRUE(f.catalog.ReadIndex()) << f.messages();
    EXPECT_EQ(f.catalog.vindex()[1], 2);
    EXPECT_EQ(f.catalog.vindex()[4], 0);
}

struct BrokenIndex {
    const char* what;
    std::function<void(RawIndex&)> breakIt;
    const char* message;
};

void PrintTo(const BrokenIndex& c, std::ostream* out) {
    *out << c.what;
}

class CatalogIndexRefuses : public ::testing::TestWithParam<BrokenIndex> {};

TEST_P(CatalogIndexRefuses, WithOneMessage) {
    RawIndex index;
    GetParam().breakIt(index);
    CatalogFixture f(index.Bytes());
    EXPECT_FALSE(f.catalog.ReadIndex());
    EXPECT_EQ(f.messages(), GetParam().message);
}

const BrokenIndex kBrokenIndexes[] = {
    {"negative art offset", [](RawIndex& i) { i.artOffset = -1; }, "Invalid start of index.\n"},
    {"empty names block", [](RawIndex& i) { i.namesLength = 0; }, "Invalid start of index.\n"},
    {"names block of 2^20 bytes", [](RawIndex& i) { i.namesLength = 1048576; },
     "Invalid start of index.\n"},
    {"file ends inside the header", [](RawIndex& i) { i.names.clear(), i.vindex.clear(); },
     "Invalid start of index.\n"},
    {"names block not ended by NUL",
     [](RawIndex& i) { i.names = std::string("Cars\0Alder\0Coupe", 16); },
     "Index error with names.\n"},
    {"more names than triplets", [](RawIndex& i) { i.names += std::string("x\0", 2); },
     "Index error with names.\n"},
    {"negative names length", [](RawIndex& i) { i.namesLength = -5; }, "Index error with names.\n"},
    {"file ends inside the names",
     [](RawIndex& i) { i.namesLength = 40, i.vindex.clear(), i.data.clear(); },
     "Index error with names.\n"},
    {"vindex count of 2^31 - 1", [](RawIndex& i) { i.vindexCount = 0x7FFFFFFF; },
     "Index error with names.\n"},
    {"vindex count of -2^31",
     [](RawIndex& i) { i.vindexCount = std::numeric_limits<std::int32_t>::min(); },
     "Index error with names.\n"},
    {"group end not a multiple of 3", [](RawIndex& i) { i.vindex[0] = 8; },
     "Bad vindex veh type triplet: 0\n"},
    {"group end past the vindex", [](RawIndex& i) { i.vindex[0] = 12; },
     "Bad vindex veh type triplet: 0\n"},
    {"group end not after the group", [](RawIndex& i) { i.vindex[0] = 0; },
     "Bad vindex veh type triplet: 0\n"},
    {"group entry 2 not -1", [](RawIndex& i) { i.vindex[2] = 0; },
     "Bad vindex veh type triplet: 0\n"},
    {"make without models",
     [](RawIndex& i) {
         i.names = std::string("Cars\0Alder\0Birch\0Coupe\0", 23);
         i.vindex = {12, 0, -1, 6, 0, 0, 12, 0, 0, 5, 5, 5};
     },
     "Bad vindex make triplet: 3\n"},
    {"make end past its group",
     [](RawIndex& i) {
         i.names = std::string("Cars\0Alder\0Coupe\0Cars2\0", 23);
         i.vindex = {9, 0, -1, 12, 0, 0, 5, 5, 5, 12, 1, -1};
     },
     "Bad vindex make triplet: 3\n"},
    {"make starting before the previous make ends",
     [](RawIndex& i) {
         i.names = std::string("Cars\0Alder\0a\0Birch\0b\0", 21);
         i.vindex = {15, 0, -1, 9, 0, 0, 5, 5, 5, 15, 0, 4, 5, 5, 5};
     },
     "Bad vindex make triplet: 9\n"},
    {"make offset that overflows", [](RawIndex& i) { i.vindex[5] = 0x7FFFFFF0; },
     "Bad vindex make triplet: 3\n"},
    {"model offsets decreasing", [](RawIndex& i) { i.vindex[7] = 4; },
     "Bad vindex model triplet: 6\n"},
    {"model before its make's start", [](RawIndex& i) { i.vindex[5] = 6; },
     "Bad vindex model triplet: 6\n"},
    {"model offset that overflows", [](RawIndex& i) { i.vindex[8] = 0x7FFFFFF0; },
     "Bad vindex model triplet: 6\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CatalogIndexRefuses, ::testing::ValuesIn(kBrokenIndexes));

// The names match the count, but the file ends inside the vindex.
TEST(CatalogIndex, FileEndingInsideTheVindexSaysSo) {
    RawIndex index;
    index.vindex.resize(8);
    index.vindexCount = 9;
    index.data.clear();
    CatalogFixture f(index.Bytes());
    EXPECT_FALSE(f.catalog.ReadIndex());
    EXPECT_EQ(f.messages(), "Index error: the file ends inside the vindex.\n");
}

// The header check comes before the names are read: a block of 1048575 bytes gets as far as
// the names check.
TEST(CatalogIndex, AcceptsTheLongestNamesBlockAsFarAsTheHeader) {
    RawIndex index;
    index.names = std::string(1048575, 'n');
    CatalogFixture f(index.Bytes());
    EXPECT_FALSE(f.catalog.ReadIndex());
    EXPECT_EQ(f.messages(), "Index error with names.\n");
}

TEST(CatalogIndex, EmptyNamesAreAllowed) {
    RawIndex index;
    index.names = std::string("\0\0\0", 3);
    CatalogFixture f(index.Bytes());
    ASSERT_TRUE(f.catalog.ReadIndex()) << f.messages();
    EXPECT_EQ(f.catalog.chindex(), (std::vector<std::int32_t>{0, 1, 2}));
}

} // namespace
} // namespace tarq
