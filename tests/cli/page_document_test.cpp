#include "tests/cli/run_tarq.h"
#include "tests/cli/sample_catalog.h"
#include "tests/cli/scratch_files.h"

#include <QString>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tarq::cli::testing {
namespace {

// The PDF and SVG files of a listing behave as documents: titled, reproducible, and with text
// that copies as it reads.
class PageDocumentTest : public SampleCatalogTest {
protected:
    void TearDown() override { ::unsetenv("SOURCE_DATE_EPOCH"); }

    // The first listing of the sample drawn as `format` into `name`; its bytes.
    static std::string Show(const std::string& format, const std::string& name) {
        const std::string path = (root_ / name).string();
        const TarqResult result =
            RunTarq({"show", catalog_, "0", "0", "0", "0", "0", "--format", format, "-o", path});
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.err, "");
        return ReadFile(path);
    }

    // The listing's title as the text output shows it: its lines joined with one blank.
    static std::string ListingTitle() {
        const std::string text = RunTarq({"show", catalog_, "0", "0", "0", "0", "0"}).out;
        const std::size_t first = text.find('\n');
        const std::size_t second = text.find('\n', first + 1);
        return text.substr(0, first) + " " + text.substr(first + 1, second - first - 1);
    }
};

// A PDF literal string as Qt writes a text string: big-endian UTF-16 after a byte order mark,
// with a backslash before each parenthesis and backslash byte.
std::string PdfTextString(const std::string& pdf, const std::string& key) {
    const std::size_t open = pdf.find(key + " (");
    if (open == std::string::npos)
        return "(missing)";
    std::string bytes;
    for (std::size_t at = open + key.size() + 2; at < pdf.size() && pdf[at] != ')'; ++at) {
        if (pdf[at] == '\\')
            ++at;
        bytes += pdf[at];
    }
    if (!bytes.starts_with("\xFE\xFF"))
        return "(not UTF-16)";
    std::u16string text;
    for (std::size_t at = 2; at + 1 < bytes.size(); at += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) << 8 |
                                      static_cast<unsigned char>(bytes[at + 1]));
    return QString::fromStdU16String(text).toStdString();
}

// Every character the text-to-Unicode maps give a glyph, as four hexadecimal digits.
std::vector<std::string> MappedCharacters(const std::string& pdf) {
    std::vector<std::string> characters;
    for (std::size_t at = pdf.find("beginbfrange"); at != std::string::npos;
         at = pdf.find("beginbfrange", at + 1)) {
        const std::size_t end = pdf.find("endbfrange", at);
        // Each line: <first> <last> then <character> or [<character> ...].
        std::size_t line = pdf.find('\n', at) + 1;
        while (line < end) {
            const std::size_t lineEnd = pdf.find('\n', line);
            const std::string text = pdf.substr(line, lineEnd - line);
            const std::size_t list = text.find('[');
            std::size_t token = list == std::string::npos ? text.rfind('<') : text.find('<', list);
            for (; token != std::string::npos; token = text.find('<', token + 1))
                characters.push_back(text.substr(token + 1, 4));
            line = lineEnd + 1;
        }
    }
    return characters;
}

TEST_F(PageDocumentTest, PdfIsTheSameOnEveryRunAndHasNoCreationTimeUnlessOneIsGiven) {
    ::unsetenv("SOURCE_DATE_EPOCH");
    const std::string first = Show("pdf", "first.pdf");
    ASSERT_TRUE(first.starts_with("%PDF-"));
    // Compared as a truth, so that a difference does not print two binary files.
    EXPECT_TRUE(Show("pdf", "second.pdf") == first) << "two runs gave different files";
    EXPECT_EQ(first.find("/CreationDate"), std::string::npos);

    ::setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    const std::string dated = Show("pdf", "dated.pdf");
    EXPECT_NE(dated.find("/CreationDate (D:20231114221320Z)"), std::string::npos);
    EXPECT_TRUE(Show("pdf", "dated-again.pdf") == dated) << "two runs gave different files";

    ::setenv("SOURCE_DATE_EPOCH", "yesterday", 1);
    const TarqResult refused = RunTarq({"show", catalog_, "0", "0", "0", "0", "0", "--format",
                                        "pdf", "-o", (root_ / "refused.pdf").string()});
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_EQ(refused.err,
              "tarq show: SOURCE_DATE_EPOCH is not a number of seconds since 1970: yesterday\n");
}

TEST_F(PageDocumentTest, PdfTextReadsBlanksWhereThePageHasThem) {
    const std::vector<std::string> characters = MappedCharacters(Show("pdf", "text.pdf"));
    ASSERT_FALSE(characters.empty());
    EXPECT_NE(std::find(characters.begin(), characters.end(), "0020"), characters.end());
    EXPECT_EQ(std::find(characters.begin(), characters.end(), "0009"), characters.end());
}

TEST_F(PageDocumentTest, PdfAndSvgCarryTheTitleTheirPageShows) {
    const std::string title = ListingTitle();
    ASSERT_EQ(title.rfind("Aldane", 0), 0u) << title;
    EXPECT_EQ(PdfTextString(Show("pdf", "titled.pdf"), "/Title"), title);
    EXPECT_NE(Show("svg", "titled.svg").find("<title>" + title + "</title>"), std::string::npos);

    // A numerical listing is headed by its part number, on every printed page.
    for (const std::vector<std::string>& pages :
         {std::vector<std::string>{}, std::vector<std::string>{"--page-height", "100"}}) {
        const std::string path = (root_ / "usage.pdf").string();
        std::vector<std::string> arguments = {"usage", catalog_, "QS71001", "--format",
                                              "pdf",   "-o",     path};
        arguments.insert(arguments.end(), pages.begin(), pages.end());
        const TarqResult result = RunTarq(arguments);
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(PdfTextString(ReadFile(path), "/Title"), "QS71001");
    }
}

} // namespace
} // namespace tarq::cli::testing
