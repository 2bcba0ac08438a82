#include "catalogue/catalog.h"
#include "catalogue/catalog_builder.h"
#include "catalogue/stream_char_source.h"
#include "tests/catalogue/catalog_fixture.h"

#include <gtest/gtest.h>
#include <sstream>

namespace tarq {
namespace {

using testing::CatalogFixture;
using testing::HeaderText;
using testing::ShockPartsList;

// One make with two models: Coupe has ride control and lift support, Sedan only steering.
// Model triplets start at vindex 6 and 9, so their slots are 6 to 8 and 9 to 11.
CatalogSource TwoModels() {
    CatalogSource source;
    source.header = HeaderText(ShockPartsList("<part MG=\"1234\"/>\n"));
    source.groups = {{"Passenger Cars",
                      0,
                      {{"Alder",
                        {{"Coupe", {"<listing a/>\n", "", "<listing c/>\n"}},
                         {"Sedan", {"", "<listing sedan-steering/>\n", ""}}}}}}};
    return source;
}

TEST(SectionText, ReadsEachSlotOnceAndCountsUses) {
    CatalogFixture f(BuildCatalogFile(TwoModels()));
    ASSERT_TRUE(f.catalog.Load()) << f.messages();

    const std::string* first = f.catalog.GetSectionText(6);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, "<listing a/>\n");
    // Overwrite the file bytes: a second use must come from the cache, not the file.
    const std::size_t at = f.bytes.find("<listing a/>");
    f.bytes[at + 9] = 'X';
    const std::string* second = f.catalog.GetSectionText(6);
    EXPECT_EQ(second, first);
    EXPECT_EQ(*second, "<listing a/>\n");
    EXPECT_EQ(f.catalog.SectionTextUses(6), 2);

    f.catalog.ReleaseSectionText(6);
    EXPECT_EQ(f.catalog.SectionTextUses(6), 1);
    f.catalog.ReleaseSectionText(6);
    EXPECT_EQ(f.catalog.SectionTextUses(6), 0);
    // Freed at the last release: the next use reads the file again.
    const std::string* again = f.catalog.GetSectionText(6);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(*again, "<listing X/>\n");

    EXPECT_EQ(*f.catalog.GetSectionText(8), "<listing c/>\n");
    EXPECT_EQ(*f.catalog.GetSectionText(10), "<listing sedan-steering/>\n");
    EXPECT_EQ(f.messages(), "");
}

TEST(SectionText, EmptyRangesAndSlotsOutsideTheVindexGiveNothing) {
    CatalogFixture f(BuildCatalogFile(TwoModels()));
    ASSERT_TRUE(f.catalog.Load()) << f.messages();
    const int vindexSize = static_cast<int>(f.catalog.vindex().size());
    for (int slot : {7, 9, 11, 0, -1, -100, vindexSize, vindexSize + 1, 1 << 30}) {
        EXPECT_EQ(f.catalog.GetSectionText(slot), nullptr) << slot;
        EXPECT_EQ(f.catalog.SectionTextUses(slot), 0) << slot;
    }
    // Releasing a slot that is not cached changes nothing.
    f.catalog.ReleaseSectionText(7);
    f.catalog.ReleaseSectionText(-1);
    EXPECT_EQ(f.messages(), "");
}

// The index is checked at load, the listing bytes only when read: a truncated file loads,
// and the listing that lies past its end fails on its own.
TEST(SectionText, TruncatedFileFailsOnlyForTheMissingListing) {
    std::string bytes = BuildCatalogFile(TwoModels());
    const std::size_t sedan = bytes.find("<listing sedan");
    const std::string cut = bytes.substr(0, sedan + 10);
    const std::int32_t lastSize = static_cast<std::int32_t>(bytes.size() - sedan);

    std::istringstream stream(cut);
    StreamCharSource source(stream);
    std::ostringstream diagnostics;
    Catalog catalog(&source, &diagnostics);
    ASSERT_TRUE(catalog.Load()) << diagnostics.str();

    EXPECT_EQ(catalog.GetSectionText(10), nullptr);
    EXPECT_EQ(diagnostics.str(), "Error reading " + std::to_string(lastSize) + " bytes at offset " +
                                     std::to_string(sedan) + "\n");
    EXPECT_EQ(catalog.SectionTextUses(10), 0);
    const std::string* other = catalog.GetSectionText(8);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(*other, "<listing c/>\n");
}

// A listing range far beyond the end of the file (2 GiB) is refused with the read message
// before any text is allocated for it.
TEST(SectionText, RangePastTheEndOfTheFileIsRefused) {
    CatalogSource source = TwoModels();
    std::string bytes = BuildCatalogFile(source);
    // The model triplet of Coupe starts at vindex 6; its lift-support end is entry 8.
    const std::size_t namesLength = std::string("Passenger Cars\0Alder\0Coupe\0Sedan\0", 33).size();
    const std::size_t entry8 = 12 + namesLength + 8 * 4;
    std::string patched;
    AppendIndexInteger(patched, 0x7FFF0000);
    bytes.replace(entry8, 4, patched);
    bytes.replace(entry8 + 4, 4, patched);
    bytes.replace(entry8 + 8, 4, patched);
    bytes.replace(entry8 + 12, 4, patched);

    CatalogFixture f(bytes);
    ASSERT_TRUE(f.catalog.Load()) << f.messages();
    EXPECT_EQ(f.catalog.GetSectionText(8), nullptr);
    EXPECT_NE(f.messages().find("Error reading "), std::string::npos) << f.messages();
    EXPECT_EQ(f.catalog.SectionTextUses(8), 0);
}

} // namespace
} // namespace tarq
