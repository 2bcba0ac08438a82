/*
 * Lays the page out once, in the constructor, and afterwards only draws it. A running `y` moves
 * down through the first section, the chassis diagram, the second section and the notes, and each
 * row keeps its own position relative to the page's origin. Draw adds the caller's origin to those
 * positions, so the same page can be drawn whole or shifted for a scrolled view without a new
 * layout.
 */
#include "bench/drawing/listing_like_page.h"

#include "page/art_reader.h"
#include "page/page_units.h"
#include "page/renderer.h"
#include "page/token_text.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string>

namespace tarq {
namespace {

constexpr std::int32_t kPageWidth = 540 * kPageUnitsPerPoint;
constexpr std::int32_t kRowHeight = 13 * kPageUnitsPerPoint;
constexpr std::int32_t kCellGap = 76 * kPageUnitsPerPoint;

constexpr std::array<const char*, 6> kHeadings = {
    "FRONT",
    "FRONT+-Exc. 4WD",
    "REAR+-Inc. HEAVY-DUTY SUSPENSION",
    "FRONT 2-1/2- IN LIFT",
    "REAR W/[[OPENQ]]LEVEL RIDE[[CLOSEQ]] PKG.",
    "STEERING STABILIZER",
};
constexpr std::array<const char*, 5> kParts = {"SR4521", "ST60412", "KB10375", "RV2250", "LS09818"};
constexpr std::array<const char*, 4> kSizes = {"[[5/8]]", "1[[3/16]]", "[[7/8]]", ""};
constexpr std::array<const char*, 3> kNotes = {
    "Use with 2 in. to 4 in. lift kits; measure extended length before ordering. Replaces "
    "the [[3/16]] spacer used on early models.",
    "Vehicles with [[OPENQ]]automatic load leveling[[CLOSEQ]] require conversion kit.",
    "Heavy-duty application: for vehicles with 1[[1/2]][[inches]] body lift and off-road "
    "package, front only; order bushings separately.",
};

// A part cell: the number in bold, its size with a fraction, a footnote symbol from the
// dingbat face.
void AppendCell(TokenText& block, int row, bool right) {
    // Each run names its font, as callers reuse one block for all cells. The right cell is two
    // parts ahead of the left: row 4 shows LS09818 on the left and, from index 6 % 5 = 1, ST60412
    // on the right.
    block.SetFont(3);
    block.AppendChars(kParts[static_cast<std::size_t>(row + (right ? 2 : 0)) % kParts.size()]);
    block.SetFont(4);
    block.AppendChars(" ");
    block.AppendTokens(kSizes[static_cast<std::size_t>(row) % kSizes.size()]);
    if (row % 3 == 0) {
        block.SetFont(5);
        block.AppendChars(right ? "t" : "x");
    }
}

} // namespace

ListingLikePage::ListingLikePage(int rowsPerSection, const std::filesystem::path& artFile,
                                 Highlight highlight)
    : middle_(kPageWidth / 2), highlight_(highlight) {
    std::int32_t y = Points(20);
    AddSection(rowsPerSection, y);

    std::ifstream art(artFile, std::ios::binary);
    std::ostringstream diagnostics;
    ReadArt(art, diagnostics, chassis_.Art());
    chassis_.ShowLabels(true);
    // Subtracting the top edge puts that edge, not the diagram's origin, 10 pt below `y`: with a
    // top of -50 pt and `y` at 300 pt, chassisY_ is 360 pt and the diagram starts at 310 pt. The
    // extent is therefore read after the art.
    chassisY_ = y - chassis_.Extent().top + Points(10);
    y = chassisY_ + chassis_.Extent().bottom + Points(10);

    AddSection(rowsPerSection, y);

    TokenText note(12, 368650, Points(440));
    // 40 rows give 11 notes, and even 0 rows give one. The numbers run on while the three texts
    // repeat.
    for (int i = 0; i < rowsPerSection / 4 + 1; ++i) {
        Row& row = notes_.emplace_back();
        row.y = y + Points(12);
        note.SetFont(11);
        note.AppendChars(std::to_string(i + 1));
        note.AlignTab('l', Points(20));
        note.SetPosition(StyledText::kPositionAbsoluteX | StyledText::kPositionSetIndent,
                         Points(29), 0);
        note.SetFont(12);
        note.AppendTokens(kNotes[static_cast<std::size_t>(i) % kNotes.size()]);
        row.left.SetText(note);
        y = row.y + row.left.Extent().bottom;
    }
    // Set after the last note, since Draw frames the page by this extent and the drawing benchmark
    // sizes its image from it.
    SetExtent({0, 0, kPageWidth, y + Points(20)});
}

void ListingLikePage::AddSection(int rows, std::int32_t& y) {
    TokenText heading(3, Points(11), 0);
    TokenText cell(3, Points(11), 0);
    for (int i = 0; i < rows; ++i) {
        // This reference holds only until the next emplace_back, which may move the rows.
        Row& row = rows_.emplace_back();
        if (i % 8 == 0) {
            heading.SetFont(3);
            heading.AppendListingText(
                kHeadings[static_cast<std::size_t>(i / 8) % kHeadings.size()]);
            heading.AlignTab('c', 0);
            row.heading.SetText(heading);
            // Makes room for the heading, which Draw places 12 pt above row.y. With `y` at 100 pt
            // and a top of -9 pt, `y` becomes 115, row.y 125 and the heading's origin 113, so its
            // top edge lies at 104, clear of the row before.
            y += Points(6) - row.heading.Extent().top;
        }
        row.y = y + Points(10);
        AppendCell(cell, i, false);
        row.left.SetText(cell);
        AppendCell(cell, i, true);
        row.right.SetText(cell);
        row.highlightLeft = i % 11 == 5;
        // The net step is 13 pt a row; the 10 pt only set where the text's origin lies within it.
        y = row.y + kRowHeight - Points(10);
    }
}

void ListingLikePage::Draw(const PagePoint& origin, Renderer& renderer) const {
    const auto drawRows = [&](const std::vector<Row>& rows, bool asCells) {
        for (const Row& row : rows) {
            const std::int32_t y = origin.y + row.y;
            if (row.heading.HasText()) {
                const PageRect box = row.heading.Extent();
                const std::int32_t headingY = y - Points(12);
                row.heading.Draw({origin.x + middle_, headingY}, renderer);
                renderer.RenderRule(origin.x + Points(40), headingY + box.bottom + Points(2),
                                    origin.x + kPageWidth - Points(40),
                                    headingY + box.bottom + Points(2), 20480, 0);
            }
            // Notes have a single text, with no right cell or highlight, so they start at a fixed
            // left margin.
            if (!asCells) {
                row.left.Draw({origin.x + Points(40), y}, renderer);
                continue;
            }
            // Right-aligns the left cell: its right edge stays 76 pt left of the middle whatever
            // its width, mirroring the right cell's start.
            const std::int32_t leftX = origin.x + middle_ - kCellGap - row.left.Extent().right;
            if (row.highlightLeft) {
                // The box comes before the cell's text, which its fill would otherwise cover.
                const PageRect box = Inflate(Offset(row.left.Extent(), leftX, y), 20480, 20480);
                const bool green = highlight_ == Highlight::Green;
                renderer.RenderRect(box.left, box.top, box.right, box.bottom,
                                    static_cast<std::int32_t>(green ? 0xC0FFC0 : 0xC0C0C0), 20480,
                                    green ? 0x80FF80 : 0x808080);
            }
            row.left.Draw({leftX, y}, renderer);
            row.right.Draw({origin.x + middle_ + kCellGap, y}, renderer);
        }
    };
    drawRows(rows_, true);
    chassis_.Draw({origin.x + middle_, origin.y + chassisY_}, renderer);
    drawRows(notes_, false);
    renderer.RenderRect(origin.x, origin.y, origin.x + kPageWidth, origin.y + Extent().bottom, -1,
                        20480, 0);
}

} // namespace tarq
