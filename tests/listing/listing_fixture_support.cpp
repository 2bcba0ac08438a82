/*
 * Builds a whole catalogue file in memory from a table of parts, loads it, composes listings over
 * it and turns their rows into short strings that tests can compare. Parts are grouped by category
 * into line and part tags, and the finished bytes reach the catalogue through a text source. For
 * composing, the catalogue's input is switched to the listing text for a limited scope. Loading
 * and composing write to one diagnostics stream, so each listing keeps only what was added during
 * its own composing.
 */
#include "catalogue/catalog_builder.h"
#include "catalogue/scoped_reader_input.h"
#include "page/page_units.h"
#include "page/token_text.h"
#include "tests/listing/footnote_layout_support.h"
#include "tests/listing/listing_fixture.h"

#include <map>

namespace tarq::testing {

namespace {

// The noun becomes the PD attribute of a line tag and the heading its BL attribute. Composed rows
// show the heading shortened, for example "FENDRA BEARING PLATE" as "FENDRA".
struct FixtureLine {
    const char* noun;
    const char* heading;
};

// One product line for each category the tests use.
const std::map<std::int32_t, FixtureLine> kLines = {
    {0, {"shock", "KELVRA[[TM]] PASSENGER CAR SHOCK ABSORBERS"}},
    {1, {"shock", "LUMIVAL[[(REG)]] PASSENGER CAR SHOCK ABSORBERS"}},
    {2, {"shock", "GAS-PORTLEX[[(REG)]] SHOCK"}},
    {9, {"bearing plate", "FENDRA BEARING PLATE"}},
    {10, {"kit", "FENDRA BOOT KITS"}},
    {11, {"gas spring", "SKANDER[[TM]] GAS-CHARGED LIFT SUPPORT"}},
    {12, {"stabilizer/damper", "PORTLEX-STEERING STABILIZERS"}},
    {14, {"conversion kit", "CONVERSION KIT"}},
};

// Lines come out in ascending category order because the map is sorted, and parts within a line
// keep the order of the input. A part whose category has no entry in kLines is silently left out,
// so a new category needs a line there first.
std::string PartsListText(const std::vector<FixturePart>& parts) {
    std::string text = "<parts_list>\n";
    for (const auto& [category, line] : kLines) {
        std::string lineParts;
        for (const FixturePart& part : parts) {
            if (part.category == category)
                lineParts += "<part MG=\"" + part.mg + "\" " + part.attributes + "/>\n";
        }
        // Categories without parts get no line tag, so a test with a short parts list has no empty
        // product lines.
        if (lineParts.empty())
            continue;
        text += std::string("<line PD=\"") + line.noun + "\" BL=\"" + line.heading + "\">\n";
        text += lineParts + "</line>\n";
    }
    return text + "</parts_list>\n";
}

std::string CatalogBytes(const std::vector<FixturePart>& parts, const std::string& footnotes,
                         const std::string& listingText) {
    CatalogSource source;
    source.header = "<catalog effective=\"June 2004\" catalog=\"Ride Control\">\n" +
                    PartsListText(parts) + "<footnotes>\n" + footnotes + "</footnotes>\n";
    // The listing text fills the first of the vehicle's three listing slots; the other two stay
    // empty.
    source.groups = {{"Passenger Cars", 0, {{"Alder", {{"Coupe", {listingText, "", ""}}}}}}};
    return BuildCatalogFile(source);
}

std::string CellText(const ListingCell& cell) {
    if (!cell.HasPart())
        return "";
    std::string text =
        cell.part->generic != 0 ? "gen" + std::to_string(cell.part->generic) : cell.part->MG;
    // The first code follows "^" and later ones a comma, so codes 1 and 2 on part 1002 give
    // "1002^1,2".
    for (std::size_t i = 0; i < cell.footnotes.size(); ++i)
        text += (i == 0 ? "^" : ",") + cell.footnotes[i]->code();
    if (!cell.HasText())
        text += "(x)";
    return text;
}

} // namespace

// Members are initialised in the order the class declares them: bytes, source, diagnostics,
// catalog. The source is built from the bytes, and the catalogue takes the addresses of the source
// and the stream, so that order must be kept.
FixtureCatalog::FixtureCatalog(const std::vector<FixturePart>& parts, const std::string& footnotes,
                               const std::string& listingText)
    : bytes(CatalogBytes(parts, footnotes, listingText)), source(bytes),
      catalog(&source, &diagnostics) {
    // If the fonts fail to load, the catalogue is not read at all and loaded stays false.
    loaded = LoadTestFonts() && catalog.Load();
}

// The generic entries come last here but belong to category 0, so they end up in the first shock
// line, after 1004.
std::vector<FixturePart> StandardParts() {
    return {
        {0, "1001", ""},
        {0, "1002", ""},
        {0, "1003", "fn=\"f2\""},
        {0, "1004", ""},
        {1, "2001", ""},
        {1, "2002", ""},
        {1, "2003", ""},
        {2, "3001", ""},
        {9, "9001", ""},
        {9, "9002", ""},
        {10, "10001", ""},
        {10, "10002", "pkg=\"PR\""},
        {11, "11001", ""},
        {11, "11002", ""},
        {11, "11003", "fn=\"f9\""},
        {12, "12001", ""},
        {14, "14001", ""},
        {0, "NA", "generic=\"100\""},
        {0, "NR", "generic=\"500\""},
        {0, "REMARK", "generic=\"650\""},
        {0, "HIDDEN", "generic=\"850\""},
    };
}

std::string StandardFootnotes() {
    return "<fn ref=\"f1\">Gas charged.</fn>\n"
           "<fn ref=\"f2\">Heavy duty.</fn>\n"
           "<fn ref=\"fDOT_ONE\">Police package.</fn>\n"
           "<fn ref=\"f9\">One unit required per vehicle.</fn>\n"
           "<fn ref=\"f2a\">Another footnote numbered 2.</fn>\n";
}

ComposedListing::ComposedListing(FixtureCatalog& fixture, const std::string& listingText,
                                 std::int32_t productGroup, const PageElement* pageTemplate,
                                 const std::string& title)
    : composer(pageTemplate) {
    if (!title.empty()) {
        TokenText block(0, Points(15), Points(440));
        block.AppendTokens(title);
        composer.title().SetText(block);
    }
    // Remembers the length of the stream, so messages from loading or from an earlier listing over
    // the same catalogue stay out of this one's message.
    const std::size_t before = fixture.diagnostics.str().size();
    TextCharSource input(listingText);
    {
        // Compose takes only the catalogue, so the listing text has to reach it through the
        // catalogue's reader. The input is declared outside the block and thus outlives the scope
        // that uses it.
        ScopedReaderInput scoped(fixture.catalog, input);
        composer.SetProductGroup(productGroup);
        composed = composer.Compose(fixture.catalog);
    }
    message = fixture.diagnostics.str().substr(before);
}

StandardListing::StandardListing(const std::string& listingText, std::int32_t productGroup)
    : catalog(std::make_unique<FixtureCatalog>(StandardParts(), StandardFootnotes())),
      listing(std::make_unique<ComposedListing>(*catalog, listingText, productGroup)) {}

std::string ElementText(const TextElement& element) {
    std::string text;
    // The separator depends on the text gathered so far, so an empty first line adds no " / ".
    for (const std::string& line : ReadLines(element.Text()))
        text += (text.empty() ? "" : " / ") + line;
    return text;
}

std::string RowText(const ListingRow& row) {
    std::string text = std::to_string(row.sortKey);
    if (row.label != nullptr)
        text += " " + ElementText(*row.label);
    // Rows without parts, such as headings and notices, end after the label and show no brackets.
    if (!row.HasNoParts())
        text += " [" + CellText(row.left) + "|" + CellText(row.right) + "]";
    return text;
}

std::vector<std::string> RowTexts(const RowList& rows) {
    std::vector<std::string> texts;
    for (const ListingRow& row : rows)
        texts.push_back(RowText(row));
    return texts;
}

} // namespace tarq::testing
