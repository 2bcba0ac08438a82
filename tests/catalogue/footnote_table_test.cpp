/*
 * Checks how loading a catalogue fills the footnote table. Each file is built in memory around one
 * valid part, so that only the footnotes text varies between tests. A load keeps the offset of
 * each entry, not its text, and one test seeks back to those offsets to read the tags again.
 * Faulty footnotes run through a table of cases, each pairing a text with the exact diagnostics
 * expected.
 */
#include "catalogue/catalog.h"
#include "catalogue/catalog_builder.h"
#include "catalogue/footnote_table.h"
#include "tests/catalogue/catalog_fixture.h"
#include "tests/catalogue/refusal_case.h"

#include <gtest/gtest.h>
#include <string>

namespace tarq {
namespace {

using testing::CatalogFixture;
using testing::HeaderText;
using testing::OneModelCatalog;
using testing::RefusalCase;
using testing::ShockPartsList;

// The parts list must load, or a refusal would come from it and not from the footnotes. The empty
// listing leaves the model without any text, so nothing but the header matters here.
std::string FileWithFootnotes(const std::string& footnotes) {
    return BuildCatalogFile(
        OneModelCatalog(HeaderText(ShockPartsList("<part MG=\"1\"/>\n"), footnotes), ""));
}

TEST(FootnoteTable, RecordsWhereEachFnStartTagStarts) {
    // Four things here must not stop the reading: an attribute on the footnotes element, a note
    // between entries, a second attribute after ref and an entity in the text.
    const std::string footnotes = "<footnotes version=\"1\">\n"
                                  "<fn ref=\"f1\">Front only.</fn>\n"
                                  "<-- spare -->\n"
                                  "<fn ref=\"f12a\" lang=\"en\">Uses &amp; fits [[1]].</fn>\n"
                                  "</footnotes>\n";
    CatalogFixture f(FileWithFootnotes(footnotes));
    ASSERT_TRUE(f.catalog.Load()) << f.messages();
    EXPECT_EQ(f.messages(), "");
    FootnoteTable& table = f.catalog.footnoteTable();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.Find("f2"), nullptr);
    // References match exactly: a trailing blank is not trimmed.
    EXPECT_EQ(table.Find("f1 "), nullptr);

    for (const char* reference : {"f1", "f12a"}) {
        FootnoteEntry* entry = table.Find(reference);
        ASSERT_NE(entry, nullptr) << reference;
        // Loading leaves the expanded note unset; only the position is known at this stage.
        EXPECT_EQ(entry->expanded, nullptr);
        // The position counts from the start of the whole file, binary index included, and lands
        // on the opening bracket of the tag.
        EXPECT_EQ(f.bytes.substr(entry->position, 8), std::string("<fn ref=")) << reference;
        // A reset reader pointed at the position reads the same fn start tag again.
        ASSERT_TRUE(f.catalog.catalogInput()->Seek(entry->position));
        f.catalog.Reset();
        EXPECT_EQ(f.catalog.Next(), TagReader::kStartTag);
        EXPECT_EQ(f.catalog.Match("fn"), TagReader::kMatched);
        EXPECT_EQ(f.catalog.Match("ref"), TagReader::kMatched);
        std::string value;
        f.catalog.ReadValue(value);
        EXPECT_EQ(value, reference);
    }
}

// A start tag directly followed by its end tag is a valid empty list, while the self-closing form
// is refused in the cases below.
TEST(FootnoteTable, FootnotesWithoutEntriesAreAccepted) {
    CatalogFixture f(FileWithFootnotes("<footnotes></footnotes>\n"));
    ASSERT_TRUE(f.catalog.Load()) << f.messages();
    EXPECT_EQ(f.catalog.footnoteTable().size(), 0u);
}

// The expanded note is owned through the deleter its creator gives.
TEST(FootnoteTable, EntryOwnsTheExpandedNote) {
    // Static, so that the deleter below can count without capturing anything.
    static int deleted = 0;
    FootnoteTable table;
    ASSERT_TRUE(table.Insert("f1", 10));
    // A second insert of the same reference is refused and leaves the first position, 10, in
    // place.
    EXPECT_FALSE(table.Insert("f1", 20));
    EXPECT_EQ(table.Find("f1")->position, 10);
    {
        // The inner scope destroys the table before the count is checked; exactly 1 means the note
        // was released once.
        FootnoteTable owner;
        owner.Insert("f2", 1);
        static char storage;
        // Only the address of the storage serves as a note. The deleter counts and frees nothing,
        // because the storage is static.
        owner.Find("f2")->expanded = FootnoteTextOwner(reinterpret_cast<FootnoteText*>(&storage),
                                                       [](FootnoteText*) { ++deleted; });
    }
    EXPECT_EQ(deleted, 1);
}

class FootnoteTableRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(FootnoteTableRefuses, WithOneMessage) {
    CatalogFixture f(FileWithFootnotes(GetParam().text));
    EXPECT_FALSE(f.catalog.Load());
    // The whole output is compared, so a second message after the first would fail the case too.
    EXPECT_EQ(f.messages(), GetParam().message);
}

// Gives the entries a well-formed list, which leaves them as the only possible fault. Cases about
// the list itself write it out in full.
std::string List(const std::string& entries) {
    return "<footnotes>\n" + entries + "</footnotes>\n";
}

// The wording shows how far reading got. A fault up to the ref attribute is a missing or invalid
// fn; once the reference has been read, the message names it, as with f1 or x1; and a list that
// ends wrongly is reported against the footnotes as a whole.
const RefusalCase kFootnoteCases[] = {
    {"no footnotes element", "", "Missing <footnotes>: 0xc08\n"},
    {"empty footnotes element", "<footnotes/>\n", "Problem with footnotes: 0xc18\n"},
    {"other element", "<notes>\n</notes>\n", "Missing <footnotes>: 0x1\n"},
    {"bad footnotes attribute", "<footnotes x>\n",
     "GetParts <footnotes> attribute problem 0x402\n"},
    {"other element in the list", List("<note ref=\"f1\">x</note>\n"),
     "Missing or invalid <fn> 0x1\n"},
    {"ref not first", List("<fn id=\"2\" ref=\"f1\">x</fn>\n"), "Missing or invalid <fn> 0x2\n"},
    {"fn without attributes", List("<fn>x</fn>\n"), "Missing or invalid <fn> 0x8\n"},
    {"empty fn element", List("<fn ref=\"f1\"/>\n"), "Problem with footnote f1: 0x18\n"},
    {"reference not starting with f", List("<fn ref=\"x1\">x</fn>\n"),
     "Problem with footnote x1: 0x8\n"},
    {"one-letter reference", List("<fn ref=\"f\">x</fn>\n"), "Problem with footnote f: 0x8\n"},
    {"tag inside the text", List("<fn ref=\"f1\">a <b>bold</b></fn>\n"),
     "Problem with footnote f1: 0x1\n"},
    {"other end tag", List("<fn ref=\"f1\">x</note>\n"), "Problem with footnote f1: 0x10\n"},
    {"blank in the end tag", List("<fn ref=\"f1\">x</fn >\n"), "Problem with footnote f1: 0x410\n"},
    {"bad entity in the text", List("<fn ref=\"f1\">a &nbsp; b</fn>\n"),
     "Problem with footnote f1: 0x608\n"},
    {"same reference twice", List("<fn ref=\"f1\">a</fn>\n<fn ref=\"f1\">b</fn>\n"),
     "Duplicate <fn>: ref=\"f1\"\n"},
    {"other end tag in the list", "<footnotes>\n</fn>\n", "Problem with footnotes: 0x10\n"},
    {"list not closed", "<footnotes>\n<fn ref=\"f1\">a</fn>\n", "Problem with footnotes: 0xc08\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FootnoteTableRefuses, ::testing::ValuesIn(kFootnoteCases));

TEST(FootnoteTable, FootnotesReadBeforeAFaultStay) {
    CatalogFixture f(FileWithFootnotes(
        List("<fn ref=\"f1\">a</fn>\n<fn ref=\"f2\">b</fn>\n<fn ref=\"f1\">c</fn>\n")));
    EXPECT_FALSE(f.catalog.Load());
    // The third entry repeats f1 and stops the load. The table is not emptied on failure, and the
    // refused entry adds nothing, so f1 and f2 remain.
    EXPECT_EQ(f.catalog.footnoteTable().size(), 2u);
}

} // namespace
} // namespace tarq
