/*
 * Loads small generated catalogue files and checks the parts list that comes out, or the one
 * message that loading leaves behind when it refuses a text. A test writes part elements as text,
 * wraps them with the helpers into a header and a whole file, gives that to CatalogFixture and
 * calls Load before it looks anything up. The lists are then checked by iteration order and by
 * lookups with a number or a generic code. The refusal table runs the same path with faulty
 * headers. A few tests skip the file and call the price and number functions directly.
 */
#include "catalogue/catalog.h"
#include "catalogue/catalog_builder.h"
#include "catalogue/currency.h"
#include "tests/catalogue/catalog_fixture.h"
#include "tests/catalogue/refusal_case.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tarq {
namespace {

using testing::CatalogFixture;
using testing::HeaderText;
using testing::OneModelCatalog;
using testing::RefusalCase;
using testing::ShockPartsList;

// The header is the last text of the file: the one model has no listing.
std::string FileWithHeader(const std::string& header) {
    return BuildCatalogFile(OneModelCatalog(header, ""));
}

// Keeps the list's own iteration order, so comparing the result with a literal vector checks the
// order as well as the contents.
std::vector<std::string> PartNumbers(const PartsList& parts) {
    std::vector<std::string> numbers;
    for (const Part& part : parts)
        numbers.push_back(part.MG);
    return numbers;
}

// The first part fills the known attributes. The second gives few of them and adds an unknown one,
// x, which must neither stop the load nor leave a trace.
TEST(PartsList, LoadsHeaderAndParts) {
    const std::string parts =
        "<part MG=\"1234\" BC=\"12345678901\" PC=\"A1\" cents=\"2599\" ccents=\"3999\" "
        "fn=\"f1 f2\" pkg=\"pair\"/>\n"
        "<part MG=\"F5-1234\" cents=\"12.50\" x=\"skipped\"/>\n";
    CatalogFixture f(FileWithHeader(HeaderText(ShockPartsList(parts))));
    // The messages are streamed into the assertion so that a failed load shows its diagnostic.
    // Loading must succeed before the list is worth checking.
    ASSERT_TRUE(f.catalog.Load()) << f.messages();
    EXPECT_EQ(f.messages(), "");
    EXPECT_EQ(f.catalog.effective(), "June 2004");
    EXPECT_EQ(f.catalog.catalog(), "Ride Control");
    EXPECT_EQ(f.catalog.modified(), "2004-05-01");

    const PartsList& list = f.catalog.partsList();
    ASSERT_EQ(list.size(), 2u);
    const auto full = list.FindNumber("1234");
    // The iterator is checked against end() first, because the lines below dereference it.
    ASSERT_NE(full, list.end());
    EXPECT_EQ(full->mgNumber, 1234);
    // A generic code of 0 marks an ordinary part, one that is found by its number.
    EXPECT_EQ(full->generic, 0);
    EXPECT_EQ(full->BC, "12345678901");
    EXPECT_EQ(full->PC, "A1");
    EXPECT_EQ(full->cents, 2599);
    EXPECT_EQ(full->ccents, 3999);
    EXPECT_EQ(full->fn, "f1 f2");
    EXPECT_EQ(full->pkg, "pair");
    ASSERT_NE(full->productLine, nullptr);
    EXPECT_STREQ(full->productLine->name, "Lumival Shock");

    // The first digit run is the number; the price stops at the first non-digit.
    const auto dashed = list.FindNumber("F5-1234");
    ASSERT_NE(dashed, list.end());
    // In "F5-1234" the first run of digits is the single 5, so the number is 5 and not 1234. The
    // lookup above still needs the whole text.
    EXPECT_EQ(dashed->mgNumber, 5);
    // Integer division gives 12, which is what "12.50" reads as: the digits before the point, with
    // no rounding and no scaling to cents.
    EXPECT_EQ(dashed->cents, 1250 / 100);
    // Every part starts without prices: no Canadian price carried over from the part before.
    EXPECT_EQ(dashed->ccents, -1);
    EXPECT_EQ(dashed->fn, "");
    EXPECT_EQ(dashed->pkg, "");
}

TEST(PartsList, HeaderAttributesAreOptionalAndOthersSkipped) {
    std::string header = HeaderText(ShockPartsList("<part MG=\"1\"/>\n"));
    // Swaps everything up to and including the first '>' for a start tag that lacks the catalog
    // attribute, carries an unknown version, quotes one value with apostrophes and has a tab
    // inside another.
    header.replace(0, header.find('>') + 1,
                   "<catalog version=\"2\" modified='m' effective=\"a\tb\">");
    CatalogFixture f(FileWithHeader(header));
    ASSERT_TRUE(f.catalog.Load()) << f.messages();
    EXPECT_EQ(f.catalog.modified(), "m");
    EXPECT_EQ(f.catalog.effective(), "a\tb");
    // An attribute that is not given leaves its text empty and does not fail the load.
    EXPECT_EQ(f.catalog.catalog(), "");
}

// Generic entries first by code, then ordinary parts by number and, for the same number, by
// part-number bytes with a prefix first.
TEST(PartsList, OrdersGenericEntriesThenNumbersThenText) {
    // The parts stand in the file in an order that differs from the expected one, so the list
    // cannot pass by keeping file order.
    const std::string parts = "<part MG=\"1234A\"/>\n"
                              "<part MG=\"900\"/>\n"
                              "<part MG=\"SHOCK\" generic=\"7\"/>\n"
                              "<part MG=\"1234\"/>\n"
                              "<part MG=\"BOOT\" generic=\"-2\"/>\n"
                              "<part MG=\"A1234\"/>\n"
                              "<part MG=\"99999\"/>\n";
    CatalogFixture f(FileWithHeader(HeaderText(ShockPartsList(parts))));
    ASSERT_TRUE(f.catalog.Load()) << f.messages();
    const PartsList& list = f.catalog.partsList();
    // BOOT (-2) comes before SHOCK (7) because generic codes compare as signed numbers. Then come
    // 900, the three parts with number 1234, and 99999. Among the three, "1234" is a prefix of
    // "1234A", and "A1234" is last because the byte '1' is below 'A'.
    EXPECT_EQ(PartNumbers(list), (std::vector<std::string>{"BOOT", "SHOCK", "900", "1234", "1234A",
                                                           "A1234", "99999"}));
    // Walking from rbegin() must give the same order reversed, so the ends change places.
    std::vector<std::string> backwards;
    for (auto part = list.rbegin(); part != list.rend(); ++part)
        backwards.push_back(part->MG);
    EXPECT_EQ(backwards.front(), "99999");
    EXPECT_EQ(backwards.back(), "BOOT");

    const auto shock = list.FindGeneric(7);
    ASSERT_NE(shock, list.end());
    EXPECT_EQ(shock->MG, "SHOCK");
    // SHOCK has no digits, so its number is 0. Its generic code is what makes it a valid entry.
    EXPECT_EQ(shock->mgNumber, 0);
    // Find takes a ready-made key. GenericKey and NumberKey build the two kinds, and FindGeneric
    // and FindNumber above and below look up the same entries from a bare code or text.
    EXPECT_EQ(list.Find(Part::GenericKey(-2))->MG, "BOOT");
    EXPECT_EQ(list.Find(Part::NumberKey("1234A"))->MG, "1234A");
    // "1234B" shares the number 1234 with three parts, but a number lookup also needs the text to
    // be equal.
    EXPECT_EQ(list.FindNumber("1234B"), list.end());
    // SHOCK is in the list, yet only its code 7 finds it; its text does not work as a part number.
    EXPECT_EQ(list.FindNumber("SHOCK"), list.end());
    EXPECT_EQ(list.FindGeneric(8), list.end());
}

// A duplicate ends reading where it stands: the parts before it are listed, in order, and
// none after it is read. Enough parts that the list is collected in several pieces.
TEST(PartsList, ADuplicateKeepsThePartsBeforeItInOrder) {
    // The numbers run down from 3000 to 1, the reverse of the list order, so the parts have to be
    // sorted even though reading ends with a fault. The second 2999 is the fault, and 5000 stands
    // after it to show whether reading went on.
    std::string parts;
    for (int number = 3000; number >= 1; --number)
        parts += "<part MG=\"" + std::to_string(number) + "\"/>\n";
    parts += "<part MG=\"2999\"/>\n<part MG=\"5000\"/>\n";
    CatalogFixture f(FileWithHeader(HeaderText(ShockPartsList(parts))));
    EXPECT_FALSE(f.catalog.Load());
    EXPECT_EQ(f.messages(), "Duplicate <part>: MG=\"2999\" generic=\"0\"\n");
    const std::vector<std::string> listed = PartNumbers(f.catalog.partsList());
    // Checked with ASSERT because the loop below indexes up to element 2999.
    ASSERT_EQ(listed.size(), 3000u);
    // Part number n must stand at index n - 1, for example "1" at 0 and "3000" at 2999.
    for (int number = 1; number <= 3000; ++number)
        ASSERT_EQ(listed[static_cast<std::size_t>(number - 1)], std::to_string(number));
    // 5000 would be a valid part by itself; it is missing because it follows the duplicate.
    EXPECT_EQ(f.catalog.partsList().FindNumber("5000"), f.catalog.partsList().end());
}

// A part number without digits has no key of its own: it must not land on a generic entry
// that shares its text, wherever that entry stands among the others.
TEST(PartsList, TextWithoutDigitsFindsNoGenericEntry) {
    const std::string parts = "<part MG=\"AAA\" generic=\"1\"/>\n"
                              "<part MG=\"KIT\" generic=\"5\"/>\n"
                              "<part MG=\"ZZZ\" generic=\"9\"/>\n"
                              "<part MG=\"10\"/>\n";
    CatalogFixture f(FileWithHeader(HeaderText(ShockPartsList(parts))));
    ASSERT_TRUE(f.catalog.Load()) << f.messages();
    const PartsList& list = f.catalog.partsList();
    // The first three texts equal those of the first, middle and last generic entry. The empty
    // text and "KITS" match no entry, but would sort before and between them.
    for (const char* text : {"AAA", "KIT", "ZZZ", "", "KITS"}) {
        EXPECT_EQ(list.Find(Part::NumberKey(text)), list.end()) << text;
        EXPECT_EQ(list.FindNumber(text), list.end()) << text;
    }
    // 0 is the generic value that the ordinary part "10" carries, so looking up code 0 must not
    // return it.
    EXPECT_EQ(list.FindGeneric(0), list.end());
    EXPECT_EQ(list.FindNumber("10")->MG, "10");
}

// The texts start empty for each part; an attribute given twice adds to its text, a price
// given twice keeps the last value.
TEST(PartsList, RepeatedAttributes) {
    // For part 1, fn grows from "f1" to "f1 f2" and BC from "12" to "1234", while cents goes from
    // 5 to 7. Part 2 gives only MG and shows that nothing of this is carried over.
    CatalogFixture f(FileWithHeader(HeaderText(ShockPartsList(
        "<part MG=\"1\" fn=\"f1\" BC=\"12\" cents=\"5\" fn=\" f2\" BC=\"34\" cents=\"7\"/>\n"
        "<part MG=\"2\"/>\n"))));
    ASSERT_TRUE(f.catalog.Load()) << f.messages();
    const auto first = f.catalog.partsList().FindNumber("1");
    EXPECT_EQ(first->fn, "f1 f2");
    EXPECT_EQ(first->BC, "1234");
    EXPECT_EQ(first->cents, 7);
    const auto second = f.catalog.partsList().FindNumber("2");
    EXPECT_EQ(second->fn, "");
    EXPECT_EQ(second->BC, "");
    // -1 stands for a price that was not given. It cannot be mistaken for a real one, since a
    // price of 0 is already refused at load.
    EXPECT_EQ(second->cents, -1);
}

// "generic" only counts right after MG; elsewhere it is skipped like any unknown attribute.
TEST(PartsList, GenericAfterAnotherAttributeIsSkipped) {
    CatalogFixture f(FileWithHeader(
        HeaderText(ShockPartsList("<part MG=\"77X\" cents=\"5\" generic=\"3\"/>\n"))));
    ASSERT_TRUE(f.catalog.Load()) << f.messages();
    const auto part = f.catalog.partsList().FindNumber("77X");
    ASSERT_NE(part, f.catalog.partsList().end());
    // Had the code 3 been taken, the part would be a generic entry and the lookup by "77X" above
    // would find nothing.
    EXPECT_EQ(part->generic, 0);
    EXPECT_EQ(part->mgNumber, 77);
}

// The second argument of Price works as a switch: above zero it selects ccents, at zero it selects
// cents. Its size never enters the result; converting 1000 by 0.01 would give 10, but the stored
// 1585 comes back.
TEST(PartsList, PriceInEffectFollowsTheCurrencySign) {
    Part part;
    part.cents = 1000;
    part.ccents = 1585;
    EXPECT_EQ(Price(part, 1.585521), 1585);
    EXPECT_EQ(Price(part, 0.0), 1000);
    EXPECT_EQ(Price(part, 0.01),
              1585); // any positive factor selects the Canadian price, unconverted
    part.ccents = -1;
    // A missing Canadian price comes back as -1. Price does not fall back to cents, so a caller
    // has to handle the -1 itself.
    EXPECT_EQ(Price(part, 1.585521), -1);
}

// NumberOf skips to the first digit, reads to the end of that run and ignores the rest. In
// "AB-007x9" the run is 007, which gives 7, and the later 9 plays no part. A result of 0 means
// that the text has no usable number.
TEST(PartNumber, NumberOfReadsTheFirstDigitRun) {
    EXPECT_EQ(NumberOf("1234"), 1234);
    EXPECT_EQ(NumberOf("F5-1234"), 5);
    EXPECT_EQ(NumberOf("AB-007x9"), 7);
    EXPECT_EQ(NumberOf("SHOCK"), 0);
    EXPECT_EQ(NumberOf(""), 0);
    // The largest 32-bit signed value is still accepted; one more, below, is not.
    EXPECT_EQ(NumberOf("2147483647"), 2147483647);
    // A run that does not fit 32 bits has no number rather than a wrapped one.
    EXPECT_EQ(NumberOf("2147483648"), 0);
    // Twenty nines overflow 64 bits too, so a check made only after adding up the digits in a
    // wider integer would not be enough.
    EXPECT_EQ(NumberOf("X99999999999999999999"), 0);
}

// LeadingInteger skips blanks, takes one optional sign and then digits up to the first other
// character. Unlike NumberOf it does not search for digits: "x12" gives 0, and so does "- 1",
// where a blank follows the sign. A text without digits still counts as fitting; false is kept for
// numbers outside 32 bits.
TEST(PartNumber, LeadingIntegerReadsLikeAnAttributeNumber) {
    struct Case {
        const char* text;
        bool fits;
        // Compared only when fits is true; the 0 in the rows that do not fit is a filler.
        std::int32_t value;
    };
    const Case cases[] = {
        {"12.50", true, 12},
        {"  42", true, 42},
        {"\r\n\t\v\f 7", true, 7}, // every blank, a carriage return first
        {"-3", true, -3},
        {"+8x", true, 8},
        {"x12", true, 0},
        {"", true, 0},
        {"- 1", true, 0},
        {"-2147483648", true, INT32_MIN},
        {"2147483647", true, INT32_MAX},
        {"2147483648", false, 0},
        {"99999999999", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value that no row expects, so a call that returns true without storing its
        // result is noticed, even in the rows that expect 0.
        std::int32_t value = 12345;
        EXPECT_EQ(LeadingInteger(c.text, value), c.fits) << c.text;
        if (c.fits) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

class PartsListRefuses : public ::testing::TestWithParam<RefusalCase> {};

// The whole diagnostic text is compared, so a second message after the first fails the test just
// as a wrong one does.
TEST_P(PartsListRefuses, WithOneMessage) {
    CatalogFixture f(FileWithHeader(GetParam().text));
    EXPECT_FALSE(f.catalog.Load());
    EXPECT_EQ(f.messages(), GetParam().message);
}

// Start tag of a known product line, with PD before BL as loading requires. The table below builds
// some of its texts from this string during static initialisation, which follows the order of
// definition within a file, so the string has to stay above the table.
const std::string kLine =
    "<line PD=\"shock\" BL=\"LUMIVAL[[(REG)]] PASSENGER CAR SHOCK ABSORBERS\">";
const std::string kFootnotes = "<footnotes>\n</footnotes>\n";

// Puts the parts inside one valid line element, so that a refusal can come only from the parts.
std::string InLine(const std::string& parts) {
    return HeaderText(ShockPartsList(parts));
}

// Leaves the line elements to the caller, for cases where the line itself or the end of the list
// is at fault.
std::string InList(const std::string& lines) {
    return HeaderText("<parts_list>\n" + lines + "</parts_list>\n");
}

// The hexadecimal number in a message is the tag reader's state when loading gave up, so it
// depends on what follows the fault as well as on the fault. A cents of 0 as the last attribute
// gives 0x18, the end of an empty element, while a ccents of 0 with BC after it gives 0x2, another
// attribute to come. Adding or moving attributes in a row can therefore change its expected
// message.
const RefusalCase kHeaderCases[] = {
    // The catalog start tag.
    {"end tag first", "</catalog>\n", "GetCatalog called with improper input.\n"},
    {"text first", "x<catalog>\n", "GetCatalog called with improper input.\n"},
    {"other first tag", "<catalogue>\n", "GetCatalog input does not start with <catalog> tag.\n"},
    {"catalog empty element", "<catalog effective=\"x\"/>\n<parts_list>",
     "Catalog attribute problem 0x18\n"},
    {"unquoted attribute", "<catalog effective=x>\n", "Catalog attribute problem 0x402\n"},
    // The parts_list element.
    {"no parts_list", "<catalog>\n<parts>\n", "Missing <parts_list>: 0x1\n"},
    {"end of input after catalog", "<catalog>\n", "Missing <parts_list>: 0xc08\n"},
    {"bad parts_list attribute", "<catalog>\n<parts_list x>\n",
     "GetParts <parts_list> attribute problem 0x402\n"},
    {"empty parts_list", HeaderText("<parts_list/>\n"), "Missing or invalid <line> 0x1\n"},
    {"other end tag in the list", InList("</line>\n"), "Problem with parts_list: 0x10\n"},
    {"list not closed", "<catalog>\n<parts_list>\n", "Problem with parts_list: 0xc08\n"},
    // Lines.
    {"line without PD", InList("<line BL=\"KESTRIN STRUTS\">\n</line>\n"),
     "Missing or invalid <line> 0x2\n"},
    {"BL before PD", InList("<line BL=\"KESTRIN STRUTS\" PD=\"strut\">\n</line>\n"),
     "Missing or invalid <line> 0x2\n"},
    {"line without BL", InList("<line PD=\"strut\">\n</line>\n"),
     "Missing or invalid <line> 0x8\n"},
    {"empty line", InList("<line PD=\"strut\" BL=\"KESTRIN STRUTS\"/>\n"),
     "Problem with <line> tag: 0x18\n"},
    {"generic noun in other case", InList("<line PD=\"Strut\" BL=\"KESTRIN STRUTS\">\n</line>\n"),
     "Unknown <line>: PD=\"Strut\" BL=\"KESTRIN STRUTS\"\n"},
    {"heading without its marker", InList("<line PD=\"strut\" BL=\"LUMIVAL STRUTS\">\n</line>\n"),
     "Unknown <line>: PD=\"strut\" BL=\"LUMIVAL STRUTS\"\n"},
    {"blank in the line end tag", InList(kLine + "\n<part MG=\"1\"/>\n</line >\n"),
     "Problem with line LUMIVAL[[(REG)]] PASSENGER CAR SHOCK ABSORBERS: 0x410\n"},
    // Parts: error A names the part number held at that moment.
    {"first part without MG", InLine("<part BC=\"1\"/>\n"),
     "Missing or invalid <part> near \"\": state 0x2\n"},
    {"part without MG after another",
     InLine("<part MG=\"1234\"/>\n<part MG=\"1235\"/>\n<part cents=\"5\"/>\n"),
     "Missing or invalid <part> near \"1235\": state 0x2\n"},
    {"other element in a line", InLine("<part MG=\"1234\"/>\n<note/>\n"),
     "Missing or invalid <part> near \"1234\": state 0x1\n"},
    {"part number without digits", InLine("<part MG=\"ABC\"/>\n"),
     "Missing or invalid <part> near \"ABC\": state 0x18\n"},
    {"part number beyond 32 bits", InLine("<part MG=\"12345678901\"/>\n"),
     "Missing or invalid <part> near \"12345678901\": state 0x18\n"},
    {"generic code 0", InLine("<part MG=\"KIT\" generic=\"0\"/>\n"),
     "Missing or invalid <part> near \"KIT\": state 0x18\n"},
    {"generic code without digits", InLine("<part MG=\"KIT\" generic=\"x\" cents=\"1\"/>\n"),
     "Missing or invalid <part> near \"KIT\": state 0x2\n"},
    {"price of 0 cents", InLine("<part MG=\"1234\" cents=\"0\"/>\n"),
     "Missing or invalid <part> near \"1234\": state 0x18\n"},
    {"Canadian price of 0", InLine("<part MG=\"1234\" ccents=\"0\" BC=\"1\"/>\n"),
     "Missing or invalid <part> near \"1234\": state 0x2\n"},
    {"price beyond 32 bits", InLine("<part MG=\"1234\" cents=\"99999999999\"/>\n"),
     "Missing or invalid <part> near \"1234\": state 0x18\n"},
    {"part with content", InLine("<part MG=\"1234\">\n</part>\n"),
     "Problem with <part> tag: 0x8\n"},
    {"broken attribute in a part", InLine("<part MG=\"1234\" BC>\n"),
     "Problem with <part> tag: 0x402\n"},
    {"same part number twice", InLine("<part MG=\"1234\"/>\n<part MG=\"1234\" cents=\"2\"/>\n"),
     "Duplicate <part>: MG=\"1234\" generic=\"0\"\n"},
    {"same generic code twice",
     InLine("<part MG=\"KIT\" generic=\"7\"/>\n<part MG=\"BOOT\" generic=\"7\"/>\n"),
     "Duplicate <part>: MG=\"BOOT\" generic=\"7\"\n"},
};

// Makes one test of each row, so a failing row does not hide the others.
INSTANTIATE_TEST_SUITE_P(Cases, PartsListRefuses, ::testing::ValuesIn(kHeaderCases));

// The second "2" ends the load. Parts 1 and 2 stay in the list although Load returns false, and
// part 3 is not read.
TEST(PartsList, PartsReadBeforeAFaultStay) {
    CatalogFixture f(FileWithHeader(
        InLine("<part MG=\"1\"/>\n<part MG=\"2\"/>\n<part MG=\"2\"/>\n<part MG=\"3\"/>\n")));
    EXPECT_FALSE(f.catalog.Load());
    EXPECT_EQ(PartNumbers(f.catalog.partsList()), (std::vector<std::string>{"1", "2"}));
}

TEST(PartsList, ReadsSeveralLines) {
    // The second line has an extra attribute after BL, which is skipped without affecting the line
    // or its part.
    const std::string lines = kLine + "\n<part MG=\"1\"/>\n</line>\n" +
                              "<line PD=\"strut\" BL=\"KESTRIN STRUTS\" extra=\"1\">\n"
                              "<part MG=\"2\"/>\n</line>\n";
    CatalogFixture f(FileWithHeader(InList(lines)));
    ASSERT_TRUE(f.catalog.Load()) << f.messages();
    const PartsList& list = f.catalog.partsList();
    // Each part points to the product line whose element encloses it, so the two parts must show
    // different headings.
    EXPECT_STREQ(list.FindNumber("1")->productLine->heading,
                 "LUMIVAL[[(REG)]] PASSENGER CAR SHOCK ABSORBERS");
    EXPECT_STREQ(list.FindNumber("2")->productLine->heading, "KESTRIN STRUTS");
}

} // namespace
} // namespace tarq
