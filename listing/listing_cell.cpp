/*
 * Lays out one side of a listing row as a single text block: the part number or a generic label,
 * then the footnote codes in list order. The part and footnotes must be set before the text is
 * built, and later changes to them show only after another build.
 */
#include "listing/listing_cell.h"

#include "page/page_units.h"
#include "page/styled_text.h"

#include <algorithm>

namespace tarq {

namespace {

constexpr int kBoldFont = 3;
constexpr int kRegularFont = 4;
constexpr int kDingbatFont = 5;
constexpr int kSuperiorBoldFont = 9;
constexpr std::int32_t kHalfPoint = kPageUnitsPerPoint / 2;
constexpr std::int32_t kSixteenthPoint = kPageUnitsPerPoint / 16;

// What a generic entry shows in place of a part number, by its code's hundreds.
std::string_view GenericLabel(std::int32_t code) {
    // Integer division drops the last two digits, so 250 gives 2 and "AIR"; codes below 100 or
    // from 600 up get an empty label.
    switch (code / 100) {
    case 1:
        return "NA";
    case 2:
        return "AIR";
    case 3:
        return "ELC";
    case 4:
        return "NF";
    case 5:
        return "NR";
    default:
        return {};
    }
}

void MovePen(StyledText& block, std::int32_t dx) {
    block.SetPosition(0, dx, 0);
}

void AppendSymbolCode(StyledText& block, std::string_view code) {
    block.SetFont(kDingbatFont);
    if (code == "v99v") {
        block.AppendText("v");
        MovePen(block, kHalfPoint);
        block.SetFont(kBoldFont);
        block.AppendText("99");
        MovePen(block, kSixteenthPoint);
        block.SetFont(kDingbatFont);
        block.AppendText("v");
        return;
    }
    if (code == "tt") {
        block.AppendText("t");
        MovePen(block, kHalfPoint);
        block.AppendText("t");
        return;
    }
    MovePen(block, kHalfPoint);
    block.AppendText(code);
}

} // namespace

void ListingCell::BuildCellText(bool lightFace) {
    if (part == nullptr) {
        DiscardText();
        return;
    }
    StyledText block(lightFace ? kRegularFont : kBoldFont, Points(11), Points(800));
    if (part->generic != 0)
        block.AppendText(GenericLabel(part->generic));
    else
        block.AppendText(part->MG);

    bool first = true;
    for (const FootnoteText* note : footnotes) {
        if (note->isSymbol()) {
            AppendSymbolCode(block, note->code());
        } else {
            block.SetFont(kSuperiorBoldFont);
            block.SetPosition(StyledText::kPositionSuperior, 0, 0);
            // A symbol also clears `first`, but only number codes write a comma: notes 7, x, 12
            // come out as 7, x and then ",12".
            if (!first)
                block.AppendText(",");
            MovePen(block, kHalfPoint);
            block.AppendText(note->shownCode());
        }
        first = false;
    }
    SetText(block);
}

void ListingCell::DiscardText() {
    // Assigns only the base part of the cell, so the part, footnotes and flags survive for later
    // comparisons and picks.
    static_cast<TextElement&>(*this) = TextElement();
}

bool ListingCell::HoldsSameEntry(const ListingCell& other) const {
    // Footnotes compare by pointer and in order, so the same two notes written the other way round
    // do not match.
    return part == other.part && supersededBy == other.supersededBy && footnotes == other.footnotes;
}

} // namespace tarq
