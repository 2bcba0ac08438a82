// The print header block: its lines from the user's texts, the state and zip as printed, and
// the block built with each line centred.

#include "app/print_header.h"
#include "page/fonts.h"
#include "platform/freetype/freetype_font_source.h"
#include "platform/testing/scripted_ui.h"

#include <gtest/gtest.h>

namespace tarq {
namespace {

using Strings = std::vector<std::string>;

struct HeaderCase {
    const char* name;
    UserInfo info;
    Strings lines;
};

const HeaderCase kHeaders[] = {
    {"Everything",
     {"Ada Parts", "12 Main St", "Akron", "OH 44101", "555-1234"},
     {"Ada Parts", "12 Main St  \x96  Akron, OH  44101", "555-1234"}},
    {"AddressWithoutCity", {"", "12 Main St", "", "OH 44101", ""}, {"12 Main St, OH  44101"}},
    {"CityWithoutAddress", {"", "", "Akron", "OH 44101", ""}, {"Akron, OH  44101"}},
    {"NeitherAddressNorCity", {"Ada", "", "", "OH 44101", "555"}, {"Ada", "555"}},
    {"ZipWithoutState", {"", "", "Akron", " 12345", ""}, {"Akron, 12345"}},
    {"StateWithoutZip", {"", "", "Akron", "OH ", ""}, {"Akron, OH"}},
    {"ProvinceAlone", {"", "", "Akron", "ON", ""}, {"Akron, ON"}},
    {"ProvinceAndPostalCode", {"", "", "Laval", "QC H7N1A1", ""}, {"Laval, QC  H7N1A1"}},
    {"StateAndZipWithoutBlank", {"", "", "Akron", "OH44101", ""}, {"Akron, OH 44101"}},
    {"OneCharacter", {"", "", "Akron", "O", ""}, {"Akron"}},
    {"Nothing", {}, {}},
};

TEST(PrintHeaderLines, ComposesNameAddressAndPhone) {
    for (const HeaderCase& header : kHeaders)
        EXPECT_EQ(PrintHeaderLines(header.info), header.lines) << header.name;
}

// Every two-letter state prints the same way: the state, two blanks, the zip.
TEST(PrintedStateZip, SplitsAtTheFirstBlank) {
    for (const char* state : {"OH", "NY", "QC"})
        EXPECT_EQ(PrintedStateZip(std::string(state) + " 44101"), std::string(state) + "  44101");
    EXPECT_EQ(PrintedStateZip(" 44101"), "44101");
    EXPECT_EQ(PrintedStateZip(" "), "");
}

TEST(BuildPrintHeader, CentresTheLinesOnTheOrigin) {
    const std::unique_ptr<FontSource> fonts = CreateFreetypeFontSourceWithBundledFonts();
    ScriptedUi ui;
    ASSERT_TRUE(fonts != nullptr && LoadFonts(*fonts, ui));

    TextElement block;
    BuildPrintHeader({"Ada Parts", "12 Main St", "Akron", "OH 44101", "555-1234"}, block);
    ASSERT_TRUE(block.HasText());
    const PageRect extent = block.Extent();
    EXPECT_LT(extent.left, 0);
    EXPECT_GT(extent.right, 0);
    EXPECT_LE(std::abs(extent.left + extent.right), 2 * 40960); // centred within the ink
    EXPECT_GT(extent.bottom, 2 * 368650 - 40960);               // three lines deep
}

} // namespace
} // namespace tarq
