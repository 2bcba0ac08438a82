/*
 * Lays the listing out in one pass down the page and then works out its width. A running y moves
 * past title, front rows, page template and rear rows, while the row pass also gathers the widest
 * label and cells. Those maxima then fix the centre line and width, which title and notes can only
 * widen. The maxima are not reset, so a second Measure on the same object starts from the first
 * one's values.
 */
#include "listing/listing_measurer.h"

#include "listing/row_geometry.h"
#include "page/page_units.h"

#include <algorithm>

namespace tarq {

namespace {

// Listings narrower than this are centred in a column of this width.
constexpr std::int32_t kColumnWidth = Points(300);
// A row without a label starts from far above, so that only its cells count.
constexpr std::int32_t kNoLabelHeight = -Points(100);

} // namespace

ListingMeasurer::ListingMeasurer(ListingContent& content, const TextElement& title,
                                 const PageElement* pageTemplate)
    : content_(content), title_(title), pageTemplate_(pageTemplate) {}

PageRect ListingMeasurer::Measure(ListingLayout& layout) {
    const PageRect titleBox = title_.Extent();
    y_ = std::int64_t{titleBox.Height()} + Points(15);
    layout.frontTop = ClampToPageUnits(y_ + Points(2));
    MeasureRows(content_.front);
    const std::int64_t templateHeight =
        pageTemplate_ != nullptr ? pageTemplate_->Extent().Height() : 0;
    layout.templateY = ClampToPageUnits(y_ + templateHeight / 2);
    y_ += templateHeight + kRowPitch;
    layout.rearTop = ClampToPageUnits(y_ + Points(5));
    MeasureRows(content_.rear);
    const std::int64_t endY = y_ - Points(1);
    layout.endY = ClampToPageUnits(endY);

    FitRowsAndTitle(layout, titleBox.Width());
    if (!content_.notes.empty())
        FitNotes(endY);
    // Taken only now because both the title and the notes can move the centre line.
    layout.centreX = ClampToPageUnits(centreX_);

    PageRect bounds{0, 0, ClampToPageUnits(width_), ClampToPageUnits(y_)};
    // Only the bounds shift: a 200 pt listing moves right by 50 pt, while the layout's positions
    // stay unshifted.
    if (width_ < kColumnWidth)
        bounds = Offset(bounds, static_cast<std::int32_t>((kColumnWidth - width_) / 2), 0);
    return bounds;
}

void ListingMeasurer::MeasureRows(RowList& rows) {
    y_ += static_cast<std::int64_t>(rows.size()) * kRowPitch;
    for (ListingRow& row : rows) {
        if (row.label != nullptr) {
            row.height = row.label->Extent().bottom;
            widestLabel_ = std::max<std::int64_t>(widestLabel_, row.label->Extent().Width());
        } else {
            // A row with neither label nor parts keeps this negative height.
            row.height = kNoLabelHeight;
        }
        if (row.left.HasPart()) {
            row.height = std::max(row.height, row.left.Extent().bottom);
            widestLeft_ = std::max<std::int64_t>(widestLeft_, row.left.Extent().Width());
        }
        if (row.right.HasPart()) {
            row.height = std::max(row.height, row.right.Extent().bottom);
            rightmostEdge_ = std::max<std::int64_t>(rightmostEdge_, row.right.Extent().right);
        }
    }
}

void ListingMeasurer::FitRowsAndTitle(ListingLayout& layout, std::int64_t titleWidth) {
    centreX_ = widestLabel_ / 2;
    width_ = widestLabel_;
    if (widestLeft_ + kCellGap > centreX_) {
        const std::int64_t growth = widestLeft_ + kCellGap - centreX_;
        centreX_ += growth;
        width_ += growth;
    }
    // Both extents are stored before the title widens anything, so the rules span just labels and
    // cells.
    layout.leftExtent = ClampToPageUnits(centreX_);
    if (rightmostEdge_ + kCellGap > width_ - centreX_)
        width_ += rightmostEdge_ + kCellGap - (width_ - centreX_);
    layout.rightExtent = ClampToPageUnits(width_ - centreX_);
    // The title stays centred on the centre line.
    const std::int64_t titleHalf = titleWidth / 2;
    if (titleHalf > centreX_) {
        width_ += titleHalf - centreX_;
        centreX_ = titleHalf;
    }
    // An odd title width leaves its larger half on the right: 201 splits into 100 and 101.
    width_ = std::max(width_, centreX_ + (titleWidth - titleHalf));
}

void ListingMeasurer::FitNotes(std::int64_t endY) {
    const FootnoteNotes& notes = content_.notes;
    y_ = endY + static_cast<std::int64_t>(notes.size()) * kRowPitch;
    std::int64_t widestNote = 0;
    for (const auto& [key, note] : notes) {
        y_ += note->lineHeight();
        widestNote = std::max<std::int64_t>(widestNote, note->Extent().right);
    }
    // The last note counts with its real bottom instead of a line height. This needs at least one
    // note, which Measure checks.
    const FootnoteText& last = *notes.rbegin()->second;
    y_ += std::int64_t{last.Extent().bottom} - last.lineHeight() + Points(2);
    // With centre 50, width 160 and a note of 180, the first step gives centre 90 and width 200;
    // trimming the surplus 20 gives 70 and 180, so the right side keeps its 110.
    if (widestNote / 2 > centreX_ && widestNote > width_) {
        width_ += widestNote / 2 - centreX_;
        centreX_ = widestNote / 2;
        if (width_ > widestNote) {
            centreX_ -= width_ - widestNote;
            width_ = widestNote;
        }
    }
    width_ = std::max(width_, widestNote);
}

} // namespace tarq
