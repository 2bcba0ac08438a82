/*
 * Checks how FinishPdfDocument edits a PDF held in a string: it sets or drops the creation date
 * and turns tabs in the text map into blanks. QtLikePdf builds the input, the edit happens in
 * place, and ExpectCrossReferencesHold then follows the offsets in the result, because an edit
 * that changes a length moves what comes after it. Documents of another layout must be refused and
 * stay as they were. The last test covers DocumentCreationTime, which takes the time from the
 * environment of the process.
 */
#include "platform/qt/pdf_document_info.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace tarq {
namespace {

// A document laid out as Qt's PDF writer lays one out: the information dictionary first, a
// text-to-Unicode map, then one classic cross-reference table whose offsets are computed here.
std::string QtLikePdf(const std::string& map) {
    std::vector<std::string> objects = {
        "1 0 obj\n<<\n/Title ()\n/CreationDate (D:20261221043812+01'00')\n>>\nendobj\n",
        "2 0 obj\n<<\n/Type /Catalog\n>>\nendobj\n",
        "3 0 obj\n<< /Length 10 >>\nstream\nbegincmap\n" + map + "endcmap\nendstream\nendobj\n",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (const std::string& object : objects) {
        offsets.push_back(pdf.size());
        pdf += object;
    }
    // Taken before the table is appended, so it is the offset of the word xref itself. The table
    // has four entries: the free entry 0 and the three objects.
    const std::size_t table = pdf.size();
    pdf += "xref\n0 4\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        char entry[32];
        // An entry of the classic table is exactly 20 bytes: ten digits, a blank, five digits, a
        // blank, the letter n, a blank and the line feed. Readers find entries by that fixed size.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    pdf +=
        "trailer\n<<\n/Size 4\n/Info 1 0 R\n>>\nstartxref\n" + std::to_string(table) + " \n%%EOF\n";
    return pdf;
}

// Every object the cross-reference table names starts where it says, as does the table.
void ExpectCrossReferencesHold(const std::string& pdf) {
    const std::size_t start = pdf.rfind("startxref\n");
    ASSERT_NE(start, std::string::npos);
    // Skips the 10 characters of "startxref\n"; stoul stops at the blank behind the number.
    const std::size_t table = std::stoul(pdf.substr(start + 10));
    ASSERT_EQ(pdf.compare(table, 5, "xref\n"), 0);
    // Matches entries in use alone. The free entry ends in f with generation 65535 and is passed
    // over, so the count can begin at object 1.
    const std::regex entry(R"((\d{10}) 00000 n )");
    int object = 1;
    for (auto it = std::sregex_iterator(pdf.begin() + static_cast<long>(table), pdf.end(), entry);
         it != std::sregex_iterator(); ++it, ++object) {
        const std::string name = std::to_string(object) + " 0 obj";
        EXPECT_EQ(pdf.compare(std::stoul((*it)[1]), name.size(), name), 0) << name;
    }
    // Three entries take the count from 1 to 4. Without this check a table in which nothing
    // matched would pass.
    EXPECT_EQ(object, 4);
}

TEST(PdfDocumentInfoTest, CreationDateGoesOrIsTheGivenTimeInUtc) {
    struct Case {
        std::optional<std::int64_t> time;
        const char* entry; // the creation date line, or none
    };
    // 253402300799 is the last second of the year 9999, the last year that fits the four digits of
    // a PDF date.
    const std::vector<Case> cases = {
        {std::nullopt, nullptr},
        {0, "/CreationDate (D:19700101000000Z)\n"},
        {1700000000, "/CreationDate (D:20231114221320Z)\n"},
        {253402300799, "/CreationDate (D:99991231235959Z)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry ? c.entry : "none");
        std::string pdf = QtLikePdf("");
        // The edit changes the length: "+01'00'" has seven characters and "Z" one, so the second
        // and third objects start 6 bytes earlier. Without a time the whole line goes and they
        // move further.
        ASSERT_TRUE(FinishPdfDocument(pdf, c.time));
        if (c.entry)
            EXPECT_NE(pdf.find(std::string("/Title ()\n") + c.entry + ">>"), std::string::npos);
        else
            EXPECT_NE(pdf.find("/Title ()\n>>"), std::string::npos);
        EXPECT_EQ(pdf.find("D:2026"), std::string::npos);
        ExpectCrossReferencesHold(pdf);
    }
}

TEST(PdfDocumentInfoTest, GlyphsThatReadAsTabsReadAsBlanks) {
    struct Case {
        const char* map;
        const char* finished;
    };
    // A range maps to a list with one character for each glyph, or to a first character counted up
    // from there. A tab in a list can be replaced by itself, and so can the start of a range of
    // one glyph, such as 0005 to 0005.
    const std::vector<Case> cases = {
        {"1 beginbfchar\n<0003> <0009>\n<0004> <0041>\nendbfchar\n",
         "1 beginbfchar\n<0003> <0020>\n<0004> <0041>\nendbfchar\n"},
        {"1 beginbfrange\n<0001> <0003> [<004F> <0009> <0045>]\nendbfrange\n",
         "1 beginbfrange\n<0001> <0003> [<004F> <0020> <0045>]\nendbfrange\n"},
        {"2 beginbfrange\n<0000> <0000> <0000>\n<0005> <0005> <0009>\nendbfrange\n",
         "2 beginbfrange\n<0000> <0000> <0000>\n<0005> <0005> <0020>\nendbfrange\n"},
        // A glyph code of 9 is not a character, and a counted range from a tab reads on into
        // the characters after it: both stay.
        {"1 beginbfchar\n<0009> <0041>\nendbfchar\n", "1 beginbfchar\n<0009> <0041>\nendbfchar\n"},
        {"1 beginbfrange\n<0007> <0008> <0009>\nendbfrange\n",
         "1 beginbfrange\n<0007> <0008> <0009>\nendbfrange\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        std::string pdf = QtLikePdf(c.map);
        ASSERT_TRUE(FinishPdfDocument(pdf, 0));
        EXPECT_NE(pdf.find(c.finished), std::string::npos) << pdf;
        ExpectCrossReferencesHold(pdf);
    }
}

TEST(PdfDocumentInfoTest, LeavesADocumentOfAnotherLayoutAsItWas) {
    const std::string plain = QtLikePdf("");
    // Among these are a document cut off before its table, one without a creation date, and one
    // whose startxref gives 7, an offset inside the header line where no table starts.
    const std::vector<std::string> others = {
        "",
        plain.substr(0, plain.find("xref\n")),
        std::regex_replace(plain, std::regex("/CreationDate"), "/ModDate"),
        std::regex_replace(plain, std::regex("startxref\n\\d+"), "startxref\n7"),
    };
    for (const std::string& other : others) {
        std::string pdf = other;
        EXPECT_FALSE(FinishPdfDocument(pdf, std::nullopt));
        EXPECT_EQ(pdf, other);
    }
}

TEST(PdfDocumentInfoTest, CreationTimeComesFromSourceDateEpoch) {
    struct Case {
        const char* value; // nullptr: unset
        bool accepted;
        std::optional<std::int64_t> seconds;
    };
    // 253402300800 is one second past the year 9999, and the twenty nines do not fit 64 bits. The
    // sign, the exponent and the leading blank show that nothing but digits is taken.
    const std::vector<Case> cases = {
        {nullptr, true, std::nullopt},
        {"", true, std::nullopt},
        {"0", true, 0},
        {"1700000000", true, 1700000000},
        {"-1", false, std::nullopt},
        {"17e8", false, std::nullopt},
        {" 1", false, std::nullopt},
        {"253402300800", false, std::nullopt},
        {"99999999999999999999", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        if (c.value)
            ::setenv("SOURCE_DATE_EPOCH", c.value, 1);
        else
            ::unsetenv("SOURCE_DATE_EPOCH");
        // Starts at a value that no case expects, so a call that left the result untouched would
        // show. A refused value must clear it too.
        std::optional<std::int64_t> seconds = 5;
        std::string error;
        EXPECT_EQ(DocumentCreationTime(seconds, error), c.accepted);
        EXPECT_EQ(seconds, c.seconds);
        EXPECT_EQ(error.empty(), c.accepted) << error;
    }
    ::unsetenv("SOURCE_DATE_EPOCH");
}

} // namespace
} // namespace tarq
