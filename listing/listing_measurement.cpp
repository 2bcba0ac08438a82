/*
 * Measures the listing and draws it from the result. Measure runs down the page first, setting row
 * heights and section lines, then works out the width on both sides of the centre line, and stores
 * it all in layout_ and the extent. Draw repeats no measuring of rows, so Measure must run before
 * it and again after content changes; the vertical steps of the two have to agree.
 */
#include "listing/listing_composer.h"
#include "listing/row_geometry.h"
#include "page/page_units.h"
#include "page/renderer.h"

#include <algorithm>

namespace tarq {

namespace {

constexpr std::int32_t kHalfPoint = kPageUnitsPerPoint / 2;
// Listings narrower than this are centred in a column of this width.
constexpr std::int32_t kColumnWidth = Points(300);
// A row without a label starts from far above, so that only its cells count.
constexpr std::int32_t kNoLabelHeight = -Points(100);

// Red sits in the lowest byte, so Rgb(255, 0, 0) is 0x0000FF; a component above 255 would spill
// into the next one.
constexpr PageColour Rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return red | green << 8 | blue << 16;
}
constexpr PageColour kBlack = 0;
constexpr PageColour kRed = Rgb(255, 0, 0);
constexpr PageColour kLightGreen = Rgb(192, 255, 192);
constexpr PageColour kGreen = Rgb(128, 255, 128);

void DrawHighlight(Renderer& renderer, const PageRect& box, std::uint8_t selected) {
    const PageRect frame = Inflate(box, kHalfPoint, kHalfPoint);
    // A pressed button swaps fill and edge.
    const PageColour fill = selected == 1 ? kLightGreen : kGreen;
    const PageColour edge = selected == 1 ? kGreen : kLightGreen;
    renderer.RenderRect(frame.left, frame.top, frame.right, frame.bottom,
                        static_cast<std::int32_t>(fill), kHalfPoint, edge);
}

void DrawCell(Renderer& renderer, const ListingCell& cell, const PagePoint& at,
              std::uint8_t selected) {
    // The highlight goes first because its fill would otherwise cover the text.
    if (selected != 0)
        DrawHighlight(renderer, Offset(cell.Extent(), at), selected);
    if (!cell.picked) {
        cell.Draw(at, renderer);
        return;
    }
    // The text colour stays set in the renderer, so it is put back to black for whatever is drawn
    // next.
    renderer.SetTextColor(kRed);
    cell.Draw(at, renderer);
    renderer.SetTextColor(kBlack);
}

} // namespace

bool ListingComposer::Measure() {
    const PageRect titleBox = title_.Extent();
    std::int32_t y = titleBox.Height() + Points(15);
    layout_.frontTop = y + Points(2);

    std::int32_t widestLabel = 0;
    std::int32_t widestLeft = 0;
    std::int32_t rightmostEdge = 0;
    for (RowList* rows : {&content_.front, &content_.rear}) {
        y += static_cast<std::int32_t>(rows->size()) * kRowPitch;
        for (auto row = rows->begin(); row != rows->end(); ++row) {
            if (row->label != nullptr) {
                // Height is the reach below the row's line, not a full height; HitTest adds it to
                // the line to find where a row ends.
                row->height = row->label->Extent().bottom;
                widestLabel = std::max(widestLabel, row->label->Extent().Width());
            } else {
                row->height = kNoLabelHeight;
            }
            if (row->left.HasPart()) {
                row->height = std::max(row->height, row->left.Extent().bottom);
                // Left cells end at a fixed gap from the centre line, so their width decides the
                // space needed; right cells start at one, so their right edge does.
                widestLeft = std::max(widestLeft, row->left.Extent().Width());
            }
            if (row->right.HasPart()) {
                row->height = std::max(row->height, row->right.Extent().bottom);
                rightmostEdge = std::max(rightmostEdge, row->right.Extent().right);
            }
        }
        if (rows == &content_.front) {
            const std::int32_t templateHeight =
                pageTemplate_ != nullptr ? pageTemplate_->Extent().Height() : 0;
            // The template is placed by its middle: with y at 1000 and a height of 400, templateY
            // is 1200 and the rear section is counted from 1400 plus one pitch.
            layout_.templateY = y + templateHeight / 2;
            y += templateHeight + kRowPitch;
            layout_.rearTop = y + Points(5);
        }
    }
    layout_.endY = y - Points(1);

    std::int32_t centreX = widestLabel / 2;
    std::int32_t width = widestLabel;
    // The centre line moves right until the widest left cell and its gap fit. With labels 200
    // wide, left cells 120 and a gap of 76, centreX goes from 100 to 196 and width from 200 to
    // 296. A right edge of 90 then needs 166 where 100 is left, making the width 362.
    if (widestLeft + kCellGap > centreX) {
        const std::int32_t growth = widestLeft + kCellGap - centreX;
        centreX += growth;
        width += growth;
    }
    // Both extents are taken before the title and notes widen the box, so the rules span just the
    // rows.
    layout_.leftExtent = centreX;
    if (rightmostEdge + kCellGap > width - centreX)
        width += rightmostEdge + kCellGap - (width - centreX);
    layout_.rightExtent = width - centreX;
    // The title stays centred on the centre line.
    const std::int32_t titleWidth = titleBox.Width();
    const std::int32_t titleHalf = titleWidth / 2;
    if (titleHalf > centreX) {
        width += titleHalf - centreX;
        centreX = titleHalf;
    }
    // An odd title width leaves the larger half on the right: 101 splits into 50 and 51.
    width = std::max(width, centreX + (titleWidth - titleHalf));

    if (!content_.notes.empty()) {
        // One pitch and one line height per note, as Draw advances.
        y = layout_.endY + static_cast<std::int32_t>(content_.notes.size()) * kRowPitch;
        std::int32_t widestNote = 0;
        for (const auto& [key, note] : content_.notes) {
            y += note->lineHeight();
            widestNote = std::max(widestNote, note->Extent().right);
        }
        const FootnoteText& last = *content_.notes.rbegin()->second;
        // Swaps the last note's line height for its real bottom edge.
        y += last.Extent().bottom - last.lineHeight() + Points(2);
        // Notes wider than everything else pull the centre line towards their middle, without
        // making the box wider than they are. With centreX 100, width 350 and notes 400, the shift
        // gives 200 and 450; the surplus 50 is taken back, leaving 150 and 400.
        if (widestNote / 2 > centreX && widestNote > width) {
            width += widestNote / 2 - centreX;
            centreX = widestNote / 2;
            if (width > widestNote) {
                centreX -= width - widestNote;
                width = widestNote;
            }
        }
        width = std::max(width, widestNote);
    }
    layout_.centreX = centreX;

    PageRect bounds{0, 0, width, y};
    // The shift goes into the extent alone, since layout_ is relative to the box corner: a 200 pt
    // listing starts 50 pt in.
    if (width < kColumnWidth)
        bounds = Offset(bounds, (kColumnWidth - width) / 2, 0);
    SetExtent(bounds);
    return true;
}

void ListingComposer::Draw(const PagePoint& origin, Renderer& renderer) const {
    const PageRect& bounds = Extent();
    const PagePoint corner{origin.x + bounds.left, origin.y + bounds.top};
    const std::int32_t x0 = corner.x + layout_.centreX;
    const std::int32_t left = x0 - layout_.leftExtent;
    const std::int32_t right = x0 + layout_.rightExtent;

    const PageRect titleBox = title_.Extent();
    title_.Draw({x0 - titleBox.Width() / 2, corner.y - titleBox.top}, renderer);
    const std::int32_t titleRuleY = corner.y + titleBox.Height() + Points(4);
    renderer.RenderRule(left, titleRuleY, right, titleRuleY, kHalfPoint, kBlack);

    DrawRows(content_.front, x0, corner.y + layout_.frontTop, renderer);
    if (pageTemplate_ != nullptr)
        pageTemplate_->Draw({x0, corner.y + layout_.templateY}, renderer);
    DrawRows(content_.rear, x0, corner.y + layout_.rearTop, renderer);

    const std::int32_t endY = corner.y + layout_.endY;
    renderer.RenderRule(left, endY, right, endY, kHalfPoint, kBlack);

    // Notes start at the box's left edge, not at the rules.
    PagePoint at{corner.x, endY};
    for (const auto& [key, note] : content_.notes) {
        at.y += kRowPitch;
        note->Draw(at, renderer);
        at.y += note->lineHeight();
    }
}

void ListingComposer::DrawRows(const RowList& rows, std::int32_t x, std::int32_t y,
                               Renderer& renderer) const {
    for (const ListingRow& row : rows) {
        if (row.left.HasText())
            DrawCell(renderer, row.left, LeftCellOrigin(row.left, x, y), row.leftSelected);
        if (row.label != nullptr) {
            if (row.labelSelected != 0)
                DrawHighlight(renderer, Offset(row.label->Extent(), x, y), row.labelSelected);
            row.label->Draw({x, y}, renderer);
        }
        if (row.right.HasText())
            DrawCell(renderer, row.right, RightCellOrigin(x, y), row.rightSelected);
        // Every row takes one pitch, even with nothing drawn, which keeps row index and line in
        // step for hit-testing.
        y += kRowPitch;
    }
}

} // namespace tarq
