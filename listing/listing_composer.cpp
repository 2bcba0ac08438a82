/*
 * Composes a vehicle's listing and draws it. Compose runs parser, finisher and measurer over the
 * shared content, each needing what the one before left there. Draw then places everything by the
 * measured layout, so it depends on a successful Compose. The title is measured too and must be
 * laid out beforehand.
 */
#include "listing/listing_composer.h"

#include "listing/listing_finisher.h"
#include "listing/listing_measurer.h"
#include "listing/listing_parser.h"
#include "listing/row_geometry.h"
#include "page/page_units.h"
#include "page/renderer.h"

namespace tarq {

namespace {

constexpr std::int32_t kHalfPoint = kPageUnitsPerPoint / 2;

// Red sits in the lowest byte and blue in the third, so Rgb(255, 0, 0) is 0x0000FF.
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
    // The highlight is a filled box, so it must go down before the text it would otherwise cover.
    if (selected != 0)
        DrawHighlight(renderer, Offset(cell.Extent(), at), selected);
    if (!cell.picked) {
        cell.Draw(at, renderer);
        return;
    }
    renderer.SetTextColor(kRed);
    cell.Draw(at, renderer);
    // Black is put back so that text drawn after a picked cell does not turn red.
    renderer.SetTextColor(kBlack);
}

} // namespace

ListingComposer::ListingComposer(const PageElement* pageTemplate) : pageTemplate_(pageTemplate) {}

ListingComposer::~ListingComposer() = default;

bool ListingComposer::Compose(Catalog& catalog) {
    // The finisher runs only when the parser succeeded, and the first step to fail ends the call.
    if (!ListingParser(content_, catalog).Read() || !ListingFinisher(content_, catalog).Finish())
        return false;
    const PageRect bounds = ListingMeasurer(content_, title_, pageTemplate_).Measure(layout_);
    if (!FitsPageUnits(bounds)) {
        catalog.diagnostics() << kListingTooLarge << '\n';
        return false;
    }
    // The extent is set only once the bounds are known to fit; after a refusal the layout is
    // filled but the extent is not updated.
    SetExtent(bounds);
    return true;
}

void ListingComposer::Draw(const PagePoint& origin, Renderer& renderer) const {
    const PageRect& bounds = Extent();
    // Every position drawn is the origin plus an offset within the extent, so a listing whose
    // extent leaves the page-unit range at this origin is drawn nowhere rather than wrapped.
    if (!FitsPageUnits(Offset(bounds, origin)))
        return;
    const PagePoint corner{origin.x + bounds.left, origin.y + bounds.top};
    const std::int32_t x0 = corner.x + layout_.centreX;
    const std::int32_t left = x0 - layout_.leftExtent;
    const std::int32_t right = x0 + layout_.rightExtent;

    const PageRect titleBox = title_.Extent();
    // Subtracting the box's own top puts its upper edge on the corner line; a title 300 units wide
    // starts 150 left of the centre.
    title_.Draw({x0 - titleBox.Width() / 2, corner.y - titleBox.top}, renderer);
    const std::int32_t titleRuleY = corner.y + titleBox.Height() + Points(4);
    renderer.RenderRule(left, titleRuleY, right, titleRuleY, kHalfPoint, kBlack);

    DrawRows(content_.front, x0, corner.y + layout_.frontTop, renderer);
    if (pageTemplate_ != nullptr)
        pageTemplate_->Draw({x0, corner.y + layout_.templateY}, renderer);
    DrawRows(content_.rear, x0, corner.y + layout_.rearTop, renderer);

    const std::int32_t endY = corner.y + layout_.endY;
    renderer.RenderRule(left, endY, right, endY, kHalfPoint, kBlack);

    PagePoint at{corner.x, endY};
    // The map runs in ascending key order, so note 7 precedes 12, symbols follow and the legend
    // with key 99999 comes last.
    for (const auto& [key, note] : content_.notes) {
        at.y += kRowPitch;
        note->Draw(at, renderer);
        // Together with the row pitch added before each note, the next one starts a line height
        // plus one pitch lower.
        at.y += note->lineHeight();
    }
}

void ListingComposer::DrawRows(const RowList& rows, std::int32_t x, std::int32_t y,
                               Renderer& renderer) const {
    for (const ListingRow& row : rows) {
        // Tests for text, not for a part: a cell whose text the finisher discarded keeps its part
        // but must not be drawn.
        if (row.left.HasText())
            DrawCell(renderer, row.left, LeftCellOrigin(row.left, x, y), row.leftSelected);
        if (row.label != nullptr) {
            if (row.labelSelected != 0)
                DrawHighlight(renderer, Offset(row.label->Extent(), x, y), row.labelSelected);
            row.label->Draw({x, y}, renderer);
        }
        if (row.right.HasText())
            DrawCell(renderer, row.right, RightCellOrigin(x, y), row.rightSelected);
        // Each row takes one pitch even if nothing in it was drawn, so row n, counted from 0, lies
        // n pitches below the first.
        y += kRowPitch;
    }
}

} // namespace tarq
