/*
 * Checks the reader that takes a whole empty element in one step when it is written in a simple
 * form, and declines otherwise. Read gets a table of character classes and a range of bytes that
 * starts at the element's name. When it returns true, the attributes and the end position are
 * compared with the expected ones; when it returns false, the tests look at nothing else in the
 * element. The quote character comes from the class table, so changing it there changes which
 * texts are plain.
 */
#include "catalogue/plain_element.h"
#include "catalogue/tag_class_table.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tarq {
namespace {

struct ElementCase {
    const char* text; // from the first letter of the name on
    bool plain;
    // "name=value" for each attribute, when plain.
    std::vector<std::string> attributes;
};

// Joins name and value with '=', so an attribute with an empty value shows as "MG=" and differs
// from a missing one.
std::vector<std::string> AttributesOf(const PlainElement& element) {
    std::vector<std::string> attributes;
    for (const PlainAttribute& attribute : element.attributes())
        attributes.push_back(std::string(attribute.name) + "=" + std::string(attribute.value));
    return attributes;
}

TEST(PlainElement, ReadsOnlyThePlainForm) {
    const ElementCase cases[] = {
        {"part/>", true, {}},
        {"part MG=\"1\"/>", true, {"MG=1"}},
        {"part\tMG = \"1\"\r\n BC=\"2\"  />", true, {"MG=1", "BC=2"}},
        {"p:a-r.t_1 x=\"it's a very long value with\ttabs\"/>",
         true,
         {"x=it's a very long value with\ttabs"}},
        {"part MG=\"\"/>", true, {"MG="}},
        {"part MG=\"1\">", false, {}},
        {"part MG=\"1\" />x", true, {"MG=1"}},
        {"part MG='1'/>", false, {}},
        {"part MG=\"1&amp;\"/>", false, {}},
        {"part MG=\"12345678<\"/>", false, {}},
        {"part MG=\"1234567\x80\"/>", false, {}},
        {"part MG=\"123456789\x7f\"/>", true, {"MG=123456789\x7f"}},
        {"part MG=\"1\"BC=\"2\"/>", false, {}},
        {"part MG\"1\"/>", false, {}},
        {"part MG=1/>", false, {}},
        {"part 9=\"1\"/>", false, {}},
        {"part MG=\"1\"/", false, {}},
        {"part MG=\"12345678901234", false, {}},
        {"1part/>", false, {}},
    };
    const TagClassTable classes;
    for (const ElementCase& c : cases) {
        const std::string text = c.text;
        PlainElement element;
        // The range ends at the last byte of the text, so the rows cut off before '>' or inside a
        // value also check that running out of bytes gives false.
        const bool plain = element.Read(classes, text.data(), text.data() + text.size());
        ASSERT_EQ(plain, c.plain) << c.text;
        if (!plain)
            continue;
        EXPECT_EQ(AttributesOf(element), c.attributes) << c.text;
        // The end lies just past the '>'. In the row with an x after the element, that x is left
        // unread.
        EXPECT_EQ(*(element.end() - 1), '>') << c.text;
    }
}

// Values are read in the quote character in force; the other one is an ordinary byte.
TEST(PlainElement, ValuesCloseWithTheQuoteInForce) {
    TagClassTable classes;
    classes.SetQuote('\'');
    const std::string text = "part MG='say \"12345678\"' BC='2'/>";
    PlainElement element;
    ASSERT_TRUE(element.Read(classes, text.data(), text.data() + text.size()));
    EXPECT_EQ(AttributesOf(element), (std::vector<std::string>{"MG=say \"12345678\"", "BC=2"}));
    // With the apostrophe in force, a value in double quotes is not plain, though the default
    // table would accept this text.
    const std::string doubled = "part MG=\"1\"/>";
    EXPECT_FALSE(element.Read(classes, doubled.data(), doubled.data() + doubled.size()));
}

// More attributes than the element holds are left to the byte-by-byte reader.
TEST(PlainElement, TooManyAttributesAreNotPlain) {
    std::string text = "part";
    // The loop includes kMaxAttributes itself and so writes one attribute more than fits.
    for (std::size_t k = 0; k <= PlainElement::kMaxAttributes; ++k)
        text += " a" + std::to_string(k) + "=\"v\"";
    text += "/>";
    const TagClassTable classes;
    PlainElement element;
    EXPECT_FALSE(element.Read(classes, text.data(), text.data() + text.size()));
}

} // namespace
} // namespace tarq
