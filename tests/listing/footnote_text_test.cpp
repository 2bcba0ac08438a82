/*
 * Runs footnote tokens through expansion and layout against a small catalogue that the fixture
 * builds as text, reads through a TextCharSource and loads anew for each test. ExpandFootnote is
 * tried on one token with the position of its element, ResolveFootnotes on a cell's token list,
 * for which it fills the cell's list and a map of notes ordered by sort key. Expanded notes stay
 * in the catalogue's footnote table, so later calls on the same catalogue reuse them. Messages
 * gather in one diagnostics stream, which the table-driven failure tests empty before each case.
 */
#include "catalogue/catalog.h"
#include "catalogue/catalog_builder.h"
#include "catalogue/product_line.h"
#include "catalogue/text_char_source.h"
#include "listing/footnote_text.h"
#include "page/page_units.h"
#include "tests/listing/footnote_layout_support.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace tarq {
namespace {

using testing::LaidRun;
using testing::ReadRuns;

// Some entries are here for one rule each: f7 and f7a share sort key 7, f0Q0 and fSQ share 10050,
// f07 and fTS02 have elements although their tokens are refused, and f41 differs from f40 only by
// a trailing space. Changing them breaks the tests that rely on these pairs.
constexpr const char* kFootnotes =
    "<fn ref=\"f7\">Use with 2[[1/2]] inch lift.</fn>\n"
    "<fn ref=\"f7a\">Heavy duty.</fn>\n"
    "<fn ref=\"f12\" lang=\"en\">Except [[OPENQ]]Sport[[CLOSEQ]] models.</fn>\n"
    "<fn ref=\"f0Q3\">Quick-fit &amp; ready.</fn>\n"
    "<fn ref=\"f0Q0\">Zero.</fn>\n"
    "<fn ref=\"fSQ\">Square.</fn>\n"
    "<fn ref=\"fSQ.99.SQ\">Since 1999.</fn>\n"
    "<fn ref=\"fDOT_TWO\">Two dots.</fn>\n"
    "<fn ref=\"fTS02\">Not a symbol.</fn>\n"
    "<fn ref=\"f07\">Leading zero.</fn>\n"
    "<fn ref=\"f123456789012\">A very wide code.</fn>\n"
    "<fn ref=\"f40\">One unit required per vehicle.</fn>\n"
    "<fn ref=\"f41\">One unit required per vehicle. </fn>\n"
    "<fn ref=\"f50\">This note is long enough to wrap: it says which models need which "
    "bracket, which ones need a spacer and which ones take the heavy duty version of the "
    "part instead.</fn>\n";

// A loaded catalogue with one part and the footnotes above, read from memory.
class FootnoteTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(testing::LoadTestFonts()); }

    void SetUp() override {
        const ProductLine& line = StandardProductLines()[0];
        CatalogSource source;
        source.header = std::string("<catalog catalog=\"Test\">\n<parts_list>\n<line PD=\"") +
                        line.genericNoun + "\" BL=\"" + line.heading +
                        "\">\n<part MG=\"1234\" BC=\"01234567890\" cents=\"1999\"/>\n</line>\n"
                        "</parts_list>\n<footnotes>\n" +
                        kFootnotes + "</footnotes>\n";
        GroupSource group{"Passenger Cars", 0, {}};
        group.makes.push_back(
            {"Fendrick", {{"Alto", {"<listing dates=\"1995-1998\" d=\"Shocks\">\n</listing>\n"}}}});
        source.groups.push_back(group);
        file_ = BuildCatalogFile(source);
        input_ = std::make_unique<TextCharSource>(file_);
        catalog_ = std::make_unique<Catalog>(input_.get(), &diagnostics_);
        ASSERT_TRUE(catalog_->Load()) << diagnostics_.str();
    }

    // Gives the zero-based offset of the element's first character in the built file, which is the
    // form ExpandFootnote expects. Text that is not in the file gives -1, because find returns
    // npos.
    std::int32_t PositionOf(const std::string& element) const {
        return static_cast<std::int32_t>(file_.find(element));
    }

    // The order of declaration matters: members are destroyed in reverse, so the catalogue goes
    // before the diagnostics stream and the input it was given pointers to.
    std::string file_;
    std::unique_ptr<TextCharSource> input_;
    std::ostringstream diagnostics_;
    std::unique_ptr<Catalog> catalog_;
};

struct ExpandCase {
    const char* token;
    const char* code;
    const char* shown;
    std::int32_t sortKey;
    bool symbol;
    std::vector<std::string> codeRuns; // the runs before the text, in order
};

TEST_F(FootnoteTextTest, ExpandsCodeSortKeyAndLayout) {
    const std::vector<ExpandCase> cases = {
        {"f7", "7", "7", 7, false, {"7"}},
        {"f12", "12", "12", 12, false, {"12"}},
        {"f0Q3", "0Q3", "Q3", 10053, false, {"Q3"}},
        {"fSQ.99.SQ", "v99v", "v99v", 10060, true, {"v", "99", "v"}},
        {"fDOT_TWO", "tt", "tt", 10020, true, {"t", "t"}},
    };
    for (const ExpandCase& c : cases) {
        SCOPED_TRACE(c.token);
        FootnoteText note;
        ASSERT_TRUE(ExpandFootnote(note, *catalog_, c.token,
                                   catalog_->footnoteTable().Find(c.token)->position))
            << diagnostics_.str();
        EXPECT_EQ(note.code(), c.code);
        EXPECT_EQ(note.shownCode(), c.shown);
        EXPECT_EQ(note.sortKey(), c.sortKey);
        EXPECT_EQ(note.isSymbol(), c.symbol);

        const std::vector<LaidRun> runs = ReadRuns(note.Text());
        // At least one run must follow those of the code, since the checks below index the first
        // text run at codeRuns.size().
        ASSERT_GT(runs.size(), c.codeRuns.size());
        for (std::size_t i = 0; i < c.codeRuns.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.codeRuns[i]);
            // Only the letters of a symbol code use font 13; its digits use 11 like an ordinary
            // code. For v99v the fonts are therefore 13, 11, 13.
            EXPECT_EQ(runs[i].font, c.symbol && runs[i].text != "99" ? 13 : 11);
        }
        // The code ends at 20 pt and the text, in the regular face, starts at 29 pt.
        EXPECT_EQ(runs[c.codeRuns.size() - 1].endX, Points(20));
        EXPECT_EQ(runs[c.codeRuns.size()].x, Points(29));
        EXPECT_EQ(runs[c.codeRuns.size()].font, 12);
        EXPECT_EQ(note.lineHeight() % Points(9), 0);
        // The bottom edge plus 4 pt is rounded down to whole 9 pt steps, with the division done
        // before the multiplication. A bottom at 3 pt gives 0, and one at 12 pt gives 16 / 9 = 1
        // step, or 9 pt.
        EXPECT_EQ(note.lineHeight(), (note.Extent().bottom + Points(4)) / Points(9) * Points(9));
    }
    EXPECT_EQ(diagnostics_.str(), "");
}

TEST_F(FootnoteTextTest, KeepsTheTextAsRead) {
    FootnoteNotes notes;
    FootnoteList cell;
    ASSERT_TRUE(ResolveFootnotes("f0Q3 f12", *catalog_, notes, cell));
    // The stored text has its entity decoded, but keeps the double-bracket markers. They become
    // characters only in the layout, where the quotes are the single bytes 0x93 and 0x94.
    EXPECT_EQ(cell[0]->text(), "Quick-fit & ready.");
    EXPECT_EQ(cell[1]->text(), "Except [[OPENQ]]Sport[[CLOSEQ]] models.");
    EXPECT_EQ(testing::ReadLines(cell[1]->Text()).back(), "12 Except \x93Sport\x94 models.");
}

TEST_F(FootnoteTextTest, SymbolPiecesAreSpacedApart) {
    FootnoteText note;
    ASSERT_TRUE(ExpandFootnote(note, *catalog_, "fSQ.99.SQ",
                               catalog_->footnoteTable().Find("fSQ.99.SQ")->position));
    const std::vector<LaidRun> runs = ReadRuns(note.Text());
    // The two gaps differ on purpose: half a point before the digits, but only a sixteenth of a
    // point after them.
    EXPECT_EQ(runs[1].x - runs[0].endX, Points(1) / 2);
    EXPECT_EQ(runs[2].x - runs[1].endX, Points(1) / 16);
}

TEST_F(FootnoteTextTest, WideCodesExtendLeftAndTextWrapsToItsIndent) {
    FootnoteText wide;
    ASSERT_TRUE(ExpandFootnote(wide, *catalog_, "f123456789012",
                               catalog_->footnoteTable().Find("f123456789012")->position));
    // The code is set to end at a fixed place, so one with twelve digits grows leftwards past zero
    // while its text still starts at 29 pt.
    EXPECT_LT(ReadRuns(wide.Text())[0].x, 0);
    EXPECT_EQ(ReadRuns(wide.Text())[1].x, Points(29));

    FootnoteText longNote;
    ASSERT_TRUE(ExpandFootnote(longNote, *catalog_, "f50",
                               catalog_->footnoteTable().Find("f50")->position));
    const std::vector<LaidRun> runs = ReadRuns(longNote.Text());
    int lines = 1;
    for (std::size_t i = 1; i < runs.size(); ++i) {
        // Runs with the same y stand on one line, so only a change of y starts a new one, and the
        // run found there must be the first at the indent.
        if (runs[i].y == runs[i - 1].y)
            continue;
        ++lines;
        EXPECT_EQ(runs[i].x, Points(29)) << runs[i].text;
        EXPECT_EQ(runs[i].y - runs[i - 1].y, Points(9) + 10);
    }
    // Without a second line the loop would have checked no indent or line step at all.
    ASSERT_GE(lines, 2);
    // Notes stack 11 pt apart plus their line height, which counts the lines after the first.
    EXPECT_EQ(longNote.lineHeight(), (lines - 1) * Points(9));
    EXPECT_EQ(wide.lineHeight(), 0);
}

TEST_F(FootnoteTextTest, ReportsFaultyTokensAndElements) {
    struct FaultCase {
        const char* token;
        std::int32_t position;
        const char* message;
    };
    // The first three rows point at well-formed elements, so the token alone causes the refusal.
    // The other rows pass a valid token with a wrong position and get the other message, which
    // carries a hexadecimal code.
    const std::vector<FaultCase> cases = {
        {"f07", PositionOf("<fn ref=\"f07\""), "Unknown footnote ref \"f07\"\n"},
        {"fTS02", PositionOf("<fn ref=\"fTS02\""), "Unknown footnote ref \"fTS02\"\n"},
        {"f", PositionOf("<fn ref=\"f7\""), "Unknown footnote ref \"f\"\n"},
        // The element at the position names another token.
        {"f7", PositionOf("<fn ref=\"f7a\""), "Problem with footnote f7: 0x8\n"},
        // The position is not at the start of a tag.
        {"f7", PositionOf("<fn ref=\"f7\"") + 1, "Problem with footnote f7: 0x400\n"},
        // The position lies past the end of the file.
        {"f7", static_cast<std::int32_t>(file_.size()) + 10, "Problem with footnote f7: 0x0\n"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.token);
        diagnostics_.str("");
        FootnoteText note;
        EXPECT_FALSE(ExpandFootnote(note, *catalog_, c.token, c.position));
        EXPECT_EQ(diagnostics_.str(), c.message);
    }
}

TEST_F(FootnoteTextTest, ResolvesTokensIntoNotesAndCellList) {
    FootnoteNotes notes;
    FootnoteList cell;
    // Doubled and trailing spaces between tokens yield no empty entries. The cell keeps the order
    // of the tokens, while the notes come out by sort key.
    ASSERT_TRUE(ResolveFootnotes("fSQ  f12 f7 ", *catalog_, notes, cell)) << diagnostics_.str();
    ASSERT_EQ(cell.size(), 3u);
    EXPECT_EQ(cell[0]->code(), "v");
    EXPECT_EQ(cell[1]->code(), "12");
    EXPECT_EQ(cell[2]->code(), "7");
    std::vector<std::int32_t> keys;
    for (const auto& [key, note] : notes)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::int32_t>{7, 12, 10050}));

    // The table entry owns the expanded note; other cells share it and the notes keep one.
    EXPECT_EQ(catalog_->footnoteTable().Find("f7")->expanded.get(), cell[2]);
    FootnoteList other;
    // ResolveFootnotes appends to the cell's list without clearing it, so ten calls leave ten
    // pointers to the same note. The notes already hold that note under key 7 and do not grow.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(ResolveFootnotes("f7", *catalog_, notes, other));
    EXPECT_EQ(other, FootnoteList(10, cell[2]));
    EXPECT_EQ(notes.size(), 3u);

    FootnoteList none;
    EXPECT_TRUE(ResolveFootnotes("", *catalog_, notes, none));
    EXPECT_TRUE(none.empty());
}

TEST_F(FootnoteTextTest, RefusesUnknownTokensAndSharedSortKeys) {
    struct RefusalCase {
        const char* first;
        const char* second;
        const char* message;
    };
    // In turn: a token with no element, two pairs of different notes with equal sort keys (7 and
    // 10050), and a token that has an element but is malformed. Repeating the same note is
    // allowed, as the test above shows; only a different note under a taken key is refused.
    const std::vector<RefusalCase> cases = {
        {"f7", "f99", "Unable to resolve footnote reference: \"f99\"\n"},
        {"f7", "f7a", "Multiple footnote reference: \"f7a\"\n"},
        {"fSQ", "f0Q0", "Multiple footnote reference: \"f0Q0\"\n"},
        {"f12", "f07", "Unknown footnote ref \"f07\"\n"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.second);
        diagnostics_.str("");
        // The catalogue is shared by all rows and keeps its expanded notes, so each row needs its
        // own map or keys from the row before would collide.
        FootnoteNotes notes;
        FootnoteList first, second;
        ASSERT_TRUE(ResolveFootnotes(c.first, *catalog_, notes, first));
        EXPECT_FALSE(ResolveFootnotes(c.second, *catalog_, notes, second));
        EXPECT_EQ(diagnostics_.str(), c.message);
        // A refused token leaves the notes as they were, with just the first one.
        EXPECT_EQ(notes.size(), 1u);
    }
    // A failed expansion is not cached: the next listing tries again.
    EXPECT_EQ(catalog_->footnoteTable().Find("f07")->expanded, nullptr);
}

TEST_F(FootnoteTextTest, RestoresTheReaderInputAndReadsEachFootnoteOnce) {
    const std::string listing = "<listing dates=\"1995\">";
    TextCharSource listingInput(listing);
    // Footnotes are read from the catalogue file while a listing is being read from another
    // source. The listing's source must be back in place after success and failure alike, or
    // reading would go on in the wrong text.
    catalog_->SetInput(&listingInput);

    FootnoteNotes notes;
    FootnoteList cell;
    ASSERT_TRUE(ResolveFootnotes("f12", *catalog_, notes, cell));
    EXPECT_EQ(catalog_->input(), &listingInput);
    EXPECT_FALSE(ResolveFootnotes("f99", *catalog_, notes, cell));
    EXPECT_EQ(catalog_->input(), &listingInput);

    // Once expanded, a footnote is not read from the file again.
    const std::int64_t filePosition = input_->Position();
    FootnoteNotes nextListing;
    FootnoteList nextCell;
    ASSERT_TRUE(ResolveFootnotes("f12", *catalog_, nextListing, nextCell));
    EXPECT_EQ(input_->Position(), filePosition);
    // The lists hold pointers, so equality means the very same note was reused. It also shows that
    // the failed f99 added nothing to the first cell.
    EXPECT_EQ(nextCell, cell);
}

TEST_F(FootnoteTextTest, RemembersTheOneUnitFootnote) {
    FootnoteNotes notes;
    FootnoteList cell;
    ASSERT_TRUE(ResolveFootnotes("f41 f7", *catalog_, notes, cell));
    EXPECT_EQ(oneUnitFootnote, nullptr) << "the text must match exactly";
    ASSERT_TRUE(ResolveFootnotes("f40", *catalog_, notes, cell));
    // The cell has gathered the notes of both calls, so f40 is its last entry, after f41 and f7.
    EXPECT_EQ(oneUnitFootnote, cell.back());

    // The pointer never outlives the catalogue that owns the note.
    catalog_.reset();
    EXPECT_EQ(oneUnitFootnote, nullptr);
}

} // namespace
} // namespace tarq
