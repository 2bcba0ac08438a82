#include "cli/show_format.h"

#include "page/laid_run.h"
#include "page/page_units.h"
#include "platform/windows1252.h"

#include <array>
#include <sstream>
#include <string_view>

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

// The one-character fractions one eighth, three, five and seven eighths, in UTF-8.
constexpr std::array<std::string_view, 4> kEighths = {"\u215B", "\u215C", "\u215D", "\u215E"};

// The digit a dingbat numerator character stands for, regular or bold; -1 for any other.
int NumeratorDigit(char code) {
    if (code >= 'A' && code <= 'J')
        return code - 'A';
    if (code >= 'N' && code <= 'W')
        return code - 'N';
    return -1;
}

bool EndsWithDigit(const std::string& line) {
    return !line.empty() && line.back() >= '0' && line.back() <= '9';
}

// Appends the readable form of one dingbat character to `line`. `inNumerator` says whether
// the character before it was a numerator digit, and is updated.
void AppendDingbat(std::string& line, char code, bool& inNumerator) {
    const int digit = NumeratorDigit(code);
    if (digit >= 0) {
        // A whole number directly before a sixteenth or thirty-second would read as part of
        // its numerator.
        if (!inNumerator && EndsWithDigit(line))
            line += ' ';
        line += static_cast<char>('0' + digit);
        inNumerator = true;
        return;
    }
    inNumerator = false;
    if (code == '0' || code == '9')
        line += '"';
    else if (code >= '1' && code <= '8')
        line += kEighths[static_cast<std::size_t>(code - '1') % kEighths.size()];
    else if (code == 'K' || code == 'X')
        line += "/16";
    else if (code == 'L' || code == 'Y')
        line += "/32";
    else
        line += Windows1252ToUtf8(std::string_view(&code, 1));
}

// How a laid-out text is printed: its characters as laid out (the JSON contract), or as a
// reader sees them.
enum class TextForm { kCharacters, kReadable };

std::vector<std::string> LinesOf(std::span<const LaidRun> runs, TextForm form) {
    if (form == TextForm::kReadable)
        return ReadableRunLines(runs);
    std::vector<std::string> lines = JoinRunLines(runs);
    for (std::string& line : lines)
        line = Windows1252ToUtf8(line);
    return lines;
}

// A laid-out text in one UTF-8 string, its lines joined with one blank.
std::string TextString(const RunText& text, TextForm form) {
    return JoinWithBlanks(LinesOf(ReadLaidRuns(text), form));
}

// A note's text without its code. As characters: the footnote's own text as the catalogue
// holds it, or for a note not read from the catalogue (the legend) its laid-out characters.
// Readable: the laid-out text as it reads, inline codes shown as what they print. Laid-out
// text is taken from the first run at the text indent on, after the code.
std::string NoteText(const FootnoteText& note, TextForm form) {
    if (form == TextForm::kCharacters && !note.text().empty())
        return Windows1252ToUtf8(note.text());
    std::vector<LaidRun> runs = ReadLaidRuns(note.Text());
    if (!note.code().empty()) {
        std::size_t first = 0;
        while (first < runs.size() && runs[first].x != kNoteTextIndent)
            ++first;
        runs.erase(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(first));
    }
    return JoinWithBlanks(LinesOf(runs, form));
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
            {"label", row.label != nullptr ? nlohmann::ordered_json(TextString(
                                                 row.label->Text(), TextForm::kCharacters))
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
            out << ReadableString(row.label->Text());
        out << " | " << CellText(row.left) << " | " << CellText(row.right) << "\n";
    }
}

} // namespace

std::vector<std::string> RunTextLines(const RunText& text) {
    return ReadRunLines(text);
}

std::vector<std::string> ReadableRunLines(std::span<const LaidRun> runs) {
    std::vector<std::string> lines;
    bool inNumerator = false;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const LaidRun& run = runs[i];
        if (i == 0 || !OnSameLine(runs[i - 1], run)) {
            lines.emplace_back();
            inNumerator = false;
        } else if (HasGapBefore(runs[i - 1], run)) {
            lines.back() += ' ';
            inNumerator = false;
        }
        std::string& line = lines.back();
        if (!run.dingbat) {
            line += Windows1252ToUtf8(run.text);
            inNumerator = false;
            continue;
        }
        for (const char code : run.text)
            AppendDingbat(line, code, inNumerator);
    }
    return lines;
}

std::string ReadableString(const RunText& text) {
    return TextString(text, TextForm::kReadable);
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
                         {"text", NoteText(*note, TextForm::kCharacters)}});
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
    for (const std::string& line : ReadableRunLines(ReadLaidRuns(listing.title().Text())))
        out << line << "\n";
    AppendRowsText(out, "front", listing.frontRows());
    AppendRowsText(out, "rear", listing.rearRows());
    if (!listing.notes().empty())
        out << "notes:\n";
    for (const auto& [key, note] : listing.notes()) {
        const std::string_view code = note->shownCode();
        out << "  " << (code.empty() ? "" : Windows1252ToUtf8(code) + " ")
            << NoteText(*note, TextForm::kReadable) << "\n";
    }
    return out.str();
}

} // namespace tarq::cli
