// The parts list reads the same whichever way its bytes come: from memory, where plain part
// elements are read in place and the parts checked for duplicates in the sort; one byte per
// window, where every element is read byte by byte; and from a stream that cannot seek,
// where each part is checked as it comes. Every outcome must be the one of the first.
#include "catalogue/catalog.h"
#include "catalogue/catalog_builder.h"
#include "catalogue/stream_char_source.h"
#include "catalogue/text_char_source.h"
#include "tests/catalogue/catalog_fixture.h"

#include <gtest/gtest.h>
#include <istream>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>

namespace tarq {
namespace {

using testing::HeaderText;
using testing::OneModelCatalog;
using testing::ShockPartsList;

// Hands out its text one byte per window, so that nothing is ever read in place.
class ByteByByteSource : public CharSource {
public:
    explicit ByteByByteSource(std::string_view text) : text_(text) {
        SetWindow(text_.data(), text_.data(), 0);
        SetSize(static_cast<std::int64_t>(text_.size()));
    }

protected:
    bool Refill() override {
        const std::int64_t next = Position();
        if (next >= static_cast<std::int64_t>(text_.size())) {
            MarkFailed();
            return false;
        }
        SetWindow(text_.data() + next, text_.data() + next + 1, next);
        return true;
    }
    bool SeekOutsideWindow(std::int64_t offset) override {
        SetWindow(text_.data() + offset, text_.data() + offset, offset);
        return true;
    }

private:
    std::string_view text_;
};

// A stream buffer over text that can neither seek nor tell where it is, like a pipe.
class PipeBuffer : public std::streambuf {
public:
    explicit PipeBuffer(std::string& text) {
        setg(text.data(), text.data(), text.data() + text.size());
    }
};

// Everything a load leaves that a user can see.
std::string Outcome(CharSource& source) {
    std::ostringstream diagnostics;
    Catalog catalog(&source, &diagnostics);
    std::ostringstream out;
    out << "loaded " << catalog.Load() << "\n" << diagnostics.str();
    out << "state " << catalog.State() << " mode " << catalog.Mode() << " quote " << catalog.quote()
        << " at " << catalog.input()->Position() << "\n";
    for (const Part& part : catalog.partsList()) {
        out << part.MG << "|" << part.mgNumber << "|" << part.generic << "|" << part.BC << "|"
            << part.PC << "|" << part.cents << "|" << part.ccents << "|" << part.fn << "|"
            << part.pkg << "|" << part.productLine->heading << "\n";
    }
    for (const auto& [reference, entry] : catalog.footnoteTable())
        out << reference << "@" << entry.position << "\n";
    return out.str();
}

struct PartsCase {
    const char* what;
    std::string parts;
};

void PrintTo(const PartsCase& c, std::ostream* out) {
    *out << c.what;
}

class PartReadingPaths : public ::testing::TestWithParam<PartsCase> {};

TEST_P(PartReadingPaths, GiveTheSameOutcome) {
    std::string file = BuildCatalogFile(OneModelCatalog(
        HeaderText(
            ShockPartsList(GetParam().parts),
            "<footnotes>\n<fn ref=\"f1\">One.</fn>\n<fn ref=\"f2\">Two.</fn>\n</footnotes>\n"),
        ""));
    TextCharSource memory(file);
    const std::string expected = Outcome(memory);

    ByteByByteSource bytes(file);
    EXPECT_EQ(Outcome(bytes), expected);

    PipeBuffer pipe(file);
    std::istream pipeStream(&pipe);
    StreamCharSource unseekable(pipeStream);
    ASSERT_LT(unseekable.Size(), 0);
    EXPECT_EQ(Outcome(unseekable), expected);
}

const PartsCase kPartsCases[] = {
    {"plain parts", "<part MG=\"1234\" BC=\"02981000000\" PC=\"S1\" cents=\"1599\" "
                    "ccents=\"2199\" fn=\"f1\" pkg=\"pair\"/>\n<part MG=\"99\"/>\n"},
    {"blanks around the parts of a tag",
     "<part\tMG = \"1\"\r\n BC=\t'2'   />\n<part MG=\"2\" cents =\"5\"/>\n"},
    {"apostrophes, then quotes again", "<part MG='1' PC=\"x\"/>\n<part MG=\"2\"/>\n"},
    {"entities and other quotes in values",
     "<part MG=\"1&amp;2\" PC=\"it's\" fn=\"&lt;f1&gt;\"/>\n<part MG=\"3\" pkg=\"&quot;\"/>\n"},
    {"line ends and tabs in values", "<part MG=\"1\" fn=\"f1\tf2\nf3\"/>\n"},
    {"unknown, repeated and misplaced attributes",
     "<part MG=\"1\" x=\"y\" BC=\"1\" BC=\"2\" cents=\"3\" cents=\"4\" generic=\"5\" MG=\"6\" "
     "BCD=\"7\" cc=\"8\" c=\"9\" f=\"0\" pkgs=\"1\"/>\n"},
    {"names after MG matched in pieces",
     "<part MG=\"1\" gBC=\"2\"/>\n<part MG=\"2\" gecents=\"7\"/>\n"
     "<part MG=\"3\" genericfn=\"f2\"/>\n<part MG=\"4\" gen=\"x\"/>\n"},
    {"generic entries", "<part MG=\"KIT\" generic=\"7\" cents=\"5\"/>\n"
                        "<part MG=\"BOOT\" generic=\" -2x\"/>\n<part MG=\"5\"/>\n"},
    {"prices read to their first other byte", "<part MG=\"1\" cents=\" +12.50\" ccents=\"7x\"/>\n"},
    {"parts out of order", "<part MG=\"30\"/>\n<part MG=\"4A\"/>\n<part MG=\"4\"/>\n"
                           "<part MG=\"KIT\" generic=\"2\"/>\n<part MG=\"1\"/>\n"},
    {"text between parts", "<part MG=\"1\"/>some text\n<!-- a note --><part MG=\"2\"/>\n"},
    {"a comment inside a value", "<part MG=\"1\" fn=\"a<-- b -->\"/>\n"},
    {"a broken entity", "<part MG=\"1\"/>\n<part MG=\"2\" fn=\"&nbsp;\"/>\n"},
    {"a price of 0 after parts", "<part MG=\"1\"/>\n<part MG=\"2\" cents=\"0\"/>\n"},
    {"a part number without digits", "<part MG=\"1\"/>\n<part MG=\"ABC\" BC=\"1\"/>\n"},
    {"a part without its number", "<part MG=\"1\"/>\n<part BC=\"1\"/>\n"},
    {"values without blanks between them", "<part MG=\"1\"BC=\"2\"/>\n"},
    {"a part with content", "<part MG=\"1\"/>\n<part MG=\"2\"></part>\n"},
    {"a duplicate", "<part MG=\"2\"/>\n<part MG=\"1\"/>\n<part MG=\"2\" BC=\"3\"/>\n"
                    "<part MG=\"3\"/>\n"},
    {"a duplicate, then a fault", "<part MG=\"5\"/>\n<part MG=\"1\"/>\n<part MG=\"5\"/>\n"
                                  "<part MG=\"x\"/>\n"},
    {"a fault, then a duplicate", "<part MG=\"5\"/>\n<part MG=\"1\"/>\n<part MG=\"x\"/>\n"
                                  "<part MG=\"5\"/>\n"},
    {"a duplicate generic code in apostrophes",
     "<part MG=\"A\" generic=\"4\"/>\n<part MG='B' generic='4'/>\n"},
    {"a duplicate read in pieces", "<part MG=\"7\"/>\n<part MG=\"7\" fn=\"&amp;\"/>\n"},
    {"long values with tabs, entities and bytes the values may not hold",
     "<part MG=\"1234567890123\" fn=\"f1 f2 f3 f4\tf5 f6\"/>\n"
     "<part MG=\"2\" BC=\"0123456789&amp;01\"/>\n<part MG=\"3\" PC=\"ABCDEFGHIJ\x80\"/>\n"},
    {"a control byte late in a long value", "<part MG=\"1\" pkg=\"pair of two\x01\"/>\n"},
    {"the input ends inside a part", "<part MG=\"1\"/>\n<part MG=\"2\" BC=\"12"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PartReadingPaths, ::testing::ValuesIn(kPartsCases));

// Reading again after a duplicate starts where the first reading started: the message is the
// duplicate's, and the parts before it are listed, however far the first reading went.
TEST(PartReadingPaths, ADuplicateFoundInTheSortStopsReadingAtIt) {
    std::string parts;
    for (int number = 600; number >= 1; --number)
        parts += "<part MG=\"" + std::to_string(number) + "\"/>\n";
    parts += "<part MG=\"300\"/>\n<part MG=\"601\"/>\n<part MG=\"broken\"/>\n";
    testing::CatalogFixture f(
        BuildCatalogFile(OneModelCatalog(HeaderText(ShockPartsList(parts)), "")));
    EXPECT_FALSE(f.catalog.Load());
    EXPECT_EQ(f.messages(), "Duplicate <part>: MG=\"300\" generic=\"0\"\n");
    EXPECT_EQ(f.catalog.partsList().size(), 600u);
    EXPECT_EQ(f.catalog.partsList().FindNumber("601"), f.catalog.partsList().end());
}

} // namespace
} // namespace tarq
