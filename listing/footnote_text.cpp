#include "listing/footnote_text.h"

#include "catalogue/catalog.h"
#include "catalogue/footnote_table.h"
#include "catalogue/scoped_reader_input.h"
#include "catalogue/tag_reader.h"
#include "listing/footnote_code.h"
#include "page/page_units.h"
#include "page/token_text.h"

#include <string>
#include <utility>

namespace tarq {

thread_local const FootnoteText* oneUnitFootnote = nullptr;

namespace {

// Fonts of the note: the code in bold, symbols in the dingbat font, the text regular; 9 pt.
constexpr int kNoteBoldFont = 11;
constexpr int kNoteRegularFont = 12;
constexpr int kNoteDingbatFont = 13;
// 9 pt and 10 page units between baselines; notes wrap at 440 pt.
constexpr std::int32_t kNoteLeading = Points(9) + 10;
constexpr std::int32_t kNoteWidth = Points(440);
// The code ends at 20 pt; the text starts, and wraps back to, 29 pt.
constexpr std::int32_t kCodeEnd = Points(20);
constexpr std::int32_t kTextIndent = Points(29);
constexpr std::int32_t kHalfPoint = kPageUnitsPerPoint / 2;
constexpr std::int32_t kSixteenthPoint = kPageUnitsPerPoint / 16;

constexpr std::string_view kOneUnitText = "One unit required per vehicle.";

void WriteUnknownToken(Catalog& catalog, std::string_view token) {
    catalog.diagnostics() << "Unknown footnote ref \"" << token << "\"\n";
}

void WriteBadElement(Catalog& catalog, std::string_view token) {
    catalog.diagnostics() << "Problem with footnote " << token << ": " << StateHex(catalog.State())
                          << "\n";
}

// Reads the `fn` element for `token` at the reader's current input position into `text`:
// a start tag `fn` whose first attribute `ref` names the token, any further attributes, the
// content text and the end tag.
bool ReadFootnoteElement(Catalog& reader, std::string_view token, std::string& text) {
    if (reader.Next() != TagReader::kStartTag)
        return false;
    if (reader.Match("fn") != TagReader::kMatched || reader.State() != TagReader::kAttribute)
        return false;
    if (reader.Match("ref") != TagReader::kMatched || reader.State() != TagReader::kValue)
        return false;
    std::string reference;
    int state = reader.ReadValue(reference);
    if (reference != token)
        return false;
    if (state == TagReader::kAttribute)
        state = reader.SkipAttributes();
    if (state != TagReader::kContent)
        return false;
    if (reader.ReadValue(text) != TagReader::kEndTag)
        return false;
    return reader.Match("fn") == TagReader::kMatched && reader.State() == TagReader::kContent;
}

void AppendCode(TokenText& block, const FootnoteCode& code) {
    const std::string_view shown = std::string_view(code.code).substr(code.shownStart);
    if (!code.symbol) {
        block.AppendChars(shown);
        return;
    }
    block.SetFont(kNoteDingbatFont);
    if (shown == "v99v") {
        block.AppendChars("v");
        block.SetPosition(0, kHalfPoint, 0);
        block.SetFont(kNoteBoldFont);
        block.AppendChars("99");
        block.SetFont(kNoteDingbatFont);
        block.SetPosition(0, kSixteenthPoint, 0);
        block.AppendChars("v");
        return;
    }
    if (shown == "tt") {
        block.AppendChars("t");
        block.SetPosition(0, kHalfPoint, 0);
        block.AppendChars("t");
        return;
    }
    block.AppendChars(shown);
}

// The catalogue's footnote table owns expanded notes without knowing their type; this is how
// it destroys them.
void DeleteFootnoteText(FootnoteText* note) {
    delete note;
}

} // namespace

FootnoteText::FootnoteText(std::int32_t sortKey) : sortKey_(sortKey) {}

FootnoteText::~FootnoteText() {
    if (oneUnitFootnote == this)
        oneUnitFootnote = nullptr;
}

std::string_view FootnoteText::shownCode() const {
    return std::string_view(code_).substr(shownStart_);
}

bool FootnoteText::isSymbol() const {
    return !code_.empty() && !(code_[0] >= '0' && code_[0] <= '9');
}

bool ExpandFootnote(FootnoteText& note, Catalog& catalog, std::string_view token,
                    std::int32_t position) {
    FootnoteCode code;
    if (!ParseFootnoteToken(token, code)) {
        WriteUnknownToken(catalog, token);
        return false;
    }

    // A position outside the file is reported like any other bad element (state 0: nothing
    // read), rather than reading on from wherever the input stood.
    std::string text;
    catalog.Reset();
    if (!catalog.input()->Seek(position) || !ReadFootnoteElement(catalog, token, text)) {
        WriteBadElement(catalog, token);
        return false;
    }

    note.sortKey_ = code.sortKey;
    note.code_ = code.code;
    note.shownStart_ = code.shownStart;

    TokenText block(kNoteBoldFont, kNoteLeading, kNoteWidth);
    AppendCode(block, code);
    block.AlignTab('l', kCodeEnd);
    block.SetPosition(StyledText::kPositionAbsoluteX | StyledText::kPositionSetIndent, kTextIndent,
                      0);
    block.SetFont(kNoteRegularFont);
    block.AppendTokens(text);
    note.SetText(block);

    const std::int32_t pitch = Points(9);
    note.lineHeight_ = (note.Extent().bottom + Points(4)) / pitch * pitch;

    if (text == kOneUnitText)
        oneUnitFootnote = &note;
    note.text_ = std::move(text);
    return true;
}

bool ResolveFootnotes(std::string_view text, Catalog& catalog, FootnoteNotes& notes,
                      FootnoteList& footnotes) {
    if (text.empty())
        return true;

    // Footnote texts are read from the catalogue file, whatever the reader was reading.
    ScopedReaderInput fileInput(catalog, *catalog.catalogInput());
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view token = text.substr(start, end - start);
        start = end + 1;
        if (token.empty())
            continue;

        FootnoteEntry* entry = catalog.footnoteTable().Find(token);
        if (entry == nullptr) {
            catalog.diagnostics() << "Unable to resolve footnote reference: \"" << token << "\"\n";
            return false;
        }
        if (!entry->expanded) {
            FootnoteTextOwner note(new FootnoteText, &DeleteFootnoteText);
            if (!ExpandFootnote(*note, catalog, token, entry->position))
                return false;
            entry->expanded = std::move(note);
        }

        const FootnoteText* note = entry->expanded.get();
        const auto [placed, inserted] = notes.try_emplace(note->sortKey(), note);
        if (!inserted && placed->second != note) {
            catalog.diagnostics() << "Multiple footnote reference: \"" << token << "\"\n";
            return false;
        }
        footnotes.push_back(note);
    }
    return true;
}

} // namespace tarq
