/*
 * Checks the catalogue file byte by byte as it is built, then reads it back and feeds the reader
 * damaged copies. A file is three big-endian integers (art offset, vindex count, length of the
 * names), the NUL-ended names, the vindex with three integers per name, then the header, the
 * listing texts and the art. Two small catalogues serve as sources, and the expected offsets are
 * worked out from the length of their common header. The layout tests come before the read-back
 * test, because a builder and reader that shared one mistake would still agree with each other.
 */
#include "catalogue/catalog_builder.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tarq {
namespace {

// Takes the highest byte first. The bytes pass through unsigned char, as a plain char of 0xFF
// could widen to -1 and spoil the bytes before it; the sign is restored only by the final cast.
// The caller must leave four bytes from `position`.
std::int32_t IntegerAt(const std::string& bytes, std::size_t position) {
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < 4; ++k)
        value = (value << 8) | static_cast<unsigned char>(bytes[position + k]);
    return static_cast<std::int32_t>(value);
}

std::vector<std::int32_t> Integers(const std::string& bytes, std::size_t position,
                                   std::size_t count) {
    std::vector<std::int32_t> values;
    for (std::size_t k = 0; k < count; ++k)
        values.push_back(IntegerAt(bytes, position + 4 * k));
    return values;
}

const std::string kHeader = "<catalog catalog=\"T\">\r\n<parts_list>\r\n</parts_list>\r\n"
                            "<footnotes>\r\n</footnotes>\r\n";

// The smallest full tree: one group, make and model, with a text in only the first of the model's
// three listings.
CatalogSource OneModelCatalog() {
    CatalogSource source;
    source.header = kHeader;
    source.groups.push_back(
        {"Cars", 0, {{"Aldane", {{"Coupe", {"<listing dates=\"1990\">", "", ""}}}}}});
    return source;
}

// Two groups, a group without makes, a make with two models, all three product groups and
// empty listings in between, plus an art section.
CatalogSource TreeCatalog() {
    CatalogSource source;
    source.header = kHeader;
    source.groups.push_back(
        {"Cars",
         0,
         {{"Aldane", {{"Coupe", {"RC1", "", "LS1"}}, {"Wagon", {"", "SS2", ""}}}},
          {"Corvane", {{"Sedan", {"RC3", "SS3", "LS3"}}}}}});
    source.groups.push_back({"Trucks", 1, {}});
    source.groups.push_back({"RVs", 2, {{"Tamsin", {{"", {"", "", ""}}}}}});
    source.art = "%!PS-Adobe art\n";
    return source;
}

TEST(CatalogBuilderTest, AppendsBigEndianTwosComplementIntegers) {
    std::string bytes;
    AppendIndexInteger(bytes, 0x01020304);
    AppendIndexInteger(bytes, -1);
    // The smallest 32-bit value, written as a difference because 2147483648 does not fit an int
    // literal to be negated.
    AppendIndexInteger(bytes, -2147483647 - 1);
    // The length 12 is given because the expected bytes contain NULs, at which a string made from
    // the bare literal would end.
    EXPECT_EQ(bytes, std::string("\x01\x02\x03\x04\xFF\xFF\xFF\xFF\x80\x00\x00\x00", 12));
}

TEST(CatalogBuilderTest, LaysOutTheNamesIndexAndTextOfACatalogueOfOneModel) {
    const CatalogSource source = OneModelCatalog();
    const std::string bytes = BuildCatalogFile(source);

    const std::string names = std::string("Cars\0Aldane\0Coupe\0", 18);
    const std::int32_t h = static_cast<std::int32_t>(kHeader.size());
    const std::int32_t l =
        static_cast<std::int32_t>(source.groups[0].makes[0].models[0].listings[0].size());
    // No art gives offset 0; three names at three integers each make 9; the names take 5 + 7 + 6 =
    // 18 bytes with their NULs.
    EXPECT_EQ(Integers(bytes, 0, 3), (std::vector<std::int32_t>{0, 9, 18}));
    EXPECT_EQ(bytes.substr(12, 18), names);
    // Group and make begin with the entry where their subtree ends, 9 for both here. The group
    // then has its number and -1, the make 0 and the start of its texts. The model has the end of
    // each of its three listings, so the two empty ones repeat h + l. Text offsets count from the
    // start of the header, which is why the first text lies at h.
    EXPECT_EQ(Integers(bytes, 30, 9),
              (std::vector<std::int32_t>{9, 0, -1, 9, 0, h, h + l, h + l, h + l}));
    const std::size_t dataBase = 12 + 18 + 36;
    EXPECT_EQ(bytes.substr(dataBase), kHeader + "<listing dates=\"1990\">");
}

TEST(CatalogBuilderTest, LaysOutTreeOrderAndArtOffset) {
    const CatalogSource source = TreeCatalog();
    const std::string bytes = BuildCatalogFile(source);

    std::string names;
    for (const char* name :
         {"Cars", "Aldane", "Coupe", "Wagon", "Corvane", "Sedan", "Trucks", "RVs", "Tamsin", ""})
        names += std::string(name) + '\0';
    ASSERT_EQ(names.size(), 57u);
    ASSERT_EQ(Integers(bytes, 4, 2), (std::vector<std::int32_t>{30, 57}));
    EXPECT_EQ(bytes.substr(12, 57), names);

    const std::int32_t h = static_cast<std::int32_t>(kHeader.size());
    // Names and triplets go depth first. Cars ends at entry 18, after six names of three entries
    // each, and Trucks, having no makes, ends right after its own triplet at 21. Coupe's "RC1", ""
    // and "LS1" end at h + 3, h + 3 and h + 6. Tamsin's unnamed model has no text, so its offsets
    // all stay at h + 18.
    EXPECT_EQ(Integers(bytes, 69, 30),
              (std::vector<std::int32_t>{18,     0,      -1,        // Cars
                                         12,     0,      h,         // Aldane
                                         h + 3,  h + 3,  h + 6,     // Coupe
                                         h + 6,  h + 9,  h + 9,     // Wagon
                                         18,     0,      h + 9,     // Corvane
                                         h + 12, h + 15, h + 18,    // Sedan
                                         21,     1,      -1,        // Trucks
                                         30,     2,      -1,        // RVs
                                         30,     0,      h + 18,    // Tamsin
                                         h + 18, h + 18, h + 18})); // unnamed model
    const std::size_t dataBase = 12 + 57 + 120;
    const std::string texts = "RC1LS1SS2RC3SS3LS3";
    // Unlike the offsets in the vindex, the art offset counts from the start of the file.
    EXPECT_EQ(IntegerAt(bytes, 0),
              static_cast<std::int32_t>(dataBase + kHeader.size() + texts.size()));
    EXPECT_EQ(bytes.substr(dataBase), kHeader + texts + source.art);
}

// Equal bytes alone do not show where the header ends and the texts begin, so header and art are
// also compared by themselves.
bool SameSource(const CatalogSource& a, const CatalogSource& b) {
    return BuildCatalogFile(a) == BuildCatalogFile(b) && a.header == b.header && a.art == b.art;
}

TEST(CatalogBuilderTest, ReadsBackWhatItBuilt) {
    // The last source is wholly empty and must survive the round trip too.
    for (const CatalogSource& source : {OneModelCatalog(), TreeCatalog(), CatalogSource{}}) {
        const std::string bytes = BuildCatalogFile(source);
        CatalogSource read;
        std::string error;
        ASSERT_TRUE(ReadCatalogFile(bytes, read, error)) << error;
        EXPECT_TRUE(SameSource(source, read));
        // The sizes are asserted at each level, because the loops index `source` with the counts
        // of `read`.
        ASSERT_EQ(read.groups.size(), source.groups.size());
        for (std::size_t g = 0; g < read.groups.size(); ++g) {
            EXPECT_EQ(read.groups[g].name, source.groups[g].name);
            EXPECT_EQ(read.groups[g].number, source.groups[g].number);
            ASSERT_EQ(read.groups[g].makes.size(), source.groups[g].makes.size());
            for (std::size_t m = 0; m < read.groups[g].makes.size(); ++m) {
                const MakeSource& make = read.groups[g].makes[m];
                EXPECT_EQ(make.name, source.groups[g].makes[m].name);
                ASSERT_EQ(make.models.size(), source.groups[g].makes[m].models.size());
                for (std::size_t k = 0; k < make.models.size(); ++k) {
                    EXPECT_EQ(make.models[k].name, source.groups[g].makes[m].models[k].name);
                    EXPECT_EQ(make.models[k].listings,
                              source.groups[g].makes[m].models[k].listings);
                }
            }
        }
    }
}

TEST(CatalogBuilderTest, KeepsTheHeaderOfACatalogueWithoutMakes) {
    CatalogSource source;
    source.header = kHeader;
    // A make's start offset is what marks the end of the header. With no make there is none, so
    // the text up to the art must all be taken as header.
    source.groups.push_back({"Trucks", 1, {}});
    source.art = "art";
    CatalogSource read;
    std::string error;
    ASSERT_TRUE(ReadCatalogFile(BuildCatalogFile(source), read, error)) << error;
    EXPECT_EQ(read.header, kHeader);
    EXPECT_EQ(read.art, "art");
}

// Overwrites four bytes in place, so the length and all later positions stay as they were.
void PutInteger(std::string& bytes, std::size_t position, std::int32_t value) {
    std::string integer;
    AppendIndexInteger(integer, value);
    bytes.replace(position, 4, integer);
}

// Offsets into OneModelCatalog's bytes: names end at 30, the vindex runs to 66.
TEST(CatalogBuilderTest, RefusesFilesNotLaidOutByTheBuilder) {
    const std::string good = BuildCatalogFile(OneModelCatalog());
    const std::int32_t h = static_cast<std::int32_t>(kHeader.size());
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // Works on a copy, so each case built with it differs from a good file in one integer.
    auto with = [&good](std::size_t position, std::int32_t value) {
        std::string bytes = good;
        PutInteger(bytes, position, value);
        return bytes;
    };
    std::string unterminated = good;
    // Byte 29 is the NUL that ends "Coupe", the last of the names.
    unterminated[29] = 'x';
    // Positions 0, 4 and 8 are the leading integers; the triplets start at 30 for the group, 42
    // for the make and 54 for the model. The counts 0x7FFFFFFE and -3 are both multiples of 3, so
    // only a check of the size can refuse them, and four times the first no longer fits 32 bits.
    // An art offset equal to the file's length is refused as well, so a file without art has to
    // say 0.
    std::vector<Case> cases = {
        {"short header", good.substr(0, 11), "shorter than the 12-byte index header"},
        {"huge vindex count", with(4, 0x7FFFFFFE), "vindex count 2147483646 does not fit"},
        {"negative vindex count", with(4, -3), "vindex count -3 does not fit"},
        {"count not a multiple of 3", with(4, 8), "vindex count 8 does not fit"},
        {"names past the end", with(8, 0x7FFFFFFF), "names block length 2147483647"},
        {"names not NUL-ended", unterminated, "does not end with a NUL"},
        {"names do not match count", with(4, 6), "3 names for 6 vindex entries"},
        {"group end too large", with(30, 12), "bad vehicle group triplet at vindex entry 0"},
        {"group without -1", with(38, 0), "bad vehicle group triplet at vindex entry 0"},
        {"make with flags", with(46, 0x100), "bad make triplet at vindex entry 3"},
        {"make start past the end", with(50, 0x7FFFFFF0), "bad make triplet at vindex entry 3"},
        {"model offsets decrease", with(54, h - 1), "bad model triplet at vindex entry 6"},
        {"model offset past end", with(62, 0x7FFFFFF0), "bad model triplet at vindex entry 6"},
        {"trailing bytes", good + "x", "bytes after the last listing text"},
        {"art offset negative", with(0, -5), "art offset -5 lies outside"},
        {"art offset at end", with(0, static_cast<std::int32_t>(good.size())), "lies outside"},
        {"art offset inside listing", with(0, static_cast<std::int32_t>(good.size()) - 2),
         "art section does not start right after the last listing text"},
    };
    // A later make must start where the previous make's texts ended.
    std::string gap = BuildCatalogFile(TreeCatalog());
    // Entry 14 is the start of Corvane's texts, which must be h + 9, where Wagon's end. The
    // message names entry 12, the first of that triplet.
    PutInteger(gap, 69 + 4 * 14, h + 8);
    cases.push_back({"make start leaves a gap", gap, "bad make triplet at vindex entry 12"});
    for (const Case& c : cases) {
        CatalogSource read;
        std::string error;
        EXPECT_FALSE(ReadCatalogFile(c.bytes, read, error)) << c.what;
        // Only a part of the message is looked for, so the wording around it is free, but it must
        // stay on one line.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    }
}

TEST(CatalogBuilderTest, ChecksNamesForNulBytes) {
    CatalogSource source = TreeCatalog();
    std::string error;
    EXPECT_TRUE(CheckCatalogSource(source, error)) << error;
    // A NUL ends a name in the file, so this one would be read back as two names, "Sed" and "an".
    // The length 6 keeps the part after the NUL in the string.
    source.groups[0].makes[1].models[0].name = std::string("Sed\0an", 6);
    EXPECT_FALSE(CheckCatalogSource(source, error));
    EXPECT_EQ(error, "model name \"Sed\" is followed by a NUL byte");
}

} // namespace
} // namespace tarq
