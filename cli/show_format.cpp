#include "cli/show_format.h"

#include "cli/windows1252.h"
#include "page/laid_run.h"
#include "page/page_units.h"

#include <sstream>

namespace tarq::cli {
namespace {

// The x where a note's text starts; everything before it is the note's code.
constexpr std::int32_t kNoteTextIndent = Points(29);

std::string JoinWithBlanks(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        if (!joined.empty())
            joined += ' ';
        joined += line;
    }
    return joined;
}

// The footnote's own text; for a note not read from the catalogue (the legend), its laid-out
// characters without the code, that is from the first run at the text indent on.
std::string NoteText(const FootnoteText& note) {
    if (!note.text().empty())
        return Windows1252ToUtf8(note.text());
    std::vector<LaidRun> runs = ReadLaidRuns(note.Text());
    if (!note.code().empty()) {
        std::size_t first = 0;
        while (first < runs.size() && runs[first].x != kNoteTextIndent)
            ++first;
        runs.erase(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(first));
    }
    return Windows1252ToUtf8(JoinWithBlanks(JoinRunLines(runs)));
}

nlohmann::ordered_json CellJson(const ListingCell& cell) {
    if (!cell.HasPart())
        return nullptr;
    nlohmann::ordered_json footnotes = nlohmann::ordered_json::array();
    for (const FootnoteText* note : cell.footnotes)
        footnotes.push_back(Windows1252ToUtf8(note->shownCode()));
    return {
        {"part", Windows1252ToUtf8(cell.part->MG)},
        {"generic", cell.part->generic},
        {"superseded_by", cell.supersededBy != nullptr
                              ? nlohmann::ordered_json(Windows1252ToUtf8(cell.supersededBy->MG))
                              : nlohmann::ordered_json(nullptr)},
        {"footnotes", footnotes},
        {"pair_priced", cell.pairPriced},
        {"picked", cell.picked},
        {"drawn", cell.HasText()},
    };
}

nlohmann::ordered_json RowsJson(const RowList& rows) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ListingRow& row : rows) {
        list.push_back({
            {"key", row.sortKey},
            {"kind", row.rowKind},
            {"label", row.label != nullptr ? nlohmann::ordered_json(Windows1252ToUtf8(
                                                 RunTextString(row.label->Text())))
                                           : nlohmann::ordered_json(nullptr)},
            {"pair_copy", row.pairCopy},
            {"left", CellJson(row.left)},
            {"right", CellJson(row.right)},
        });
    }
    return list;
}

std::string CellText(const ListingCell& cell) {
    if (!cell.HasPart())
        return "-";
    std::string text = cell.part->MG;
    if (cell.part->generic != 0)
        text = "gen " + std::to_string(cell.part->generic);
    for (std::size_t i = 0; i < cell.footnotes.size(); ++i)
        text += (i == 0 ? " (" : ",") + std::string(cell.footnotes[i]->shownCode());
    if (!cell.footnotes.empty())
        text += ")";
    if (cell.supersededBy != nullptr)
        text += " su " + cell.supersededBy->MG;
    if (cell.pairPriced)
        text += " pair";
    if (!cell.HasText())
        text += " (merged)";
    return Windows1252ToUtf8(text);
}

void AppendRowsText(std::ostringstream& out, const char* section, const RowList& rows) {
    out << section << ":\n";
    for (const ListingRow& row : rows) {
        out << "  " << row.sortKey << " | ";
        if (row.label != nullptr)
            out << Windows1252ToUtf8(RunTextString(row.label->Text()));
        out << " | " << CellText(row.left) << " | " << CellText(row.right) << "\n";
    }
}

} // namespace

std::vector<std::string> RunTextLines(const RunText& text) {
    return ReadRunLines(text);
}

std::string RunTextString(const RunText& text) {
    return JoinWithBlanks(RunTextLines(text));
}

nlohmann::ordered_json ListingJson(const ListingComposer& listing) {
    nlohmann::ordered_json title = nlohmann::ordered_json::array();
    for (const std::string& line : RunTextLines(listing.title().Text()))
        title.push_back(Windows1252ToUtf8(line));

    const PageRect& rect = listing.Extent();
    const ListingLayout& layout = listing.layout();
    nlohmann::ordered_json notes = nlohmann::ordered_json::array();
    for (const auto& [key, note] : listing.notes()) {
        notes.push_back({{"sort_key", key},
                         {"code", Windows1252ToUtf8(note->shownCode())},
                         {"text", NoteText(*note)}});
    }
    return {
        {"title", title},
        {"product_group", listing.productGroup()},
        {"layout",
         {
             {"rect", {rect.left, rect.top, rect.right, rect.bottom}},
             {"centre_x", layout.centreX},
             {"front_top", layout.frontTop},
             {"template_y", layout.templateY},
             {"rear_top", layout.rearTop},
             {"end_y", layout.endY},
             {"left_extent", layout.leftExtent},
             {"right_extent", layout.rightExtent},
         }},
        {"front", RowsJson(listing.frontRows())},
        {"rear", RowsJson(listing.rearRows())},
        {"notes", notes},
    };
}

std::string ListingText(const ListingComposer& listing) {
    std::ostringstream out;
    for (const std::string& line : RunTextLines(listing.title().Text()))
        out << Windows1252ToUtf8(line) << "\n";
    AppendRowsText(out, "front", listing.frontRows());
    AppendRowsText(out, "rear", listing.rearRows());
    if (!listing.notes().empty())
        out << "notes:\n";
    for (const auto& [key, note] : listing.notes()) {
        const std::string_view code = note->shownCode();
        out << "  " << (code.empty() ? "" : Windows1252ToUtf8(code) + " ") << NoteText(*note)
            << "\n";
    }
    return out.str();
}

} // namespace tarq::cli
