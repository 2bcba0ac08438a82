#pragma once

// The composed application listing of one vehicle: its listing text read into a front and a
// rear section of rows (headings, part cells with footnote codes, OEM lines, superseding rows
// and depletion notes), finished, checked and measured, ready to be drawn and hit-tested.
//
// Composing one listing from a lookup session:
//   1. Construct a ListingComposer over the page template drawn between the two sections
//      (null draws nothing there) and set its product group from the session
//      (SetProductGroup: 0 ride control, 1 steering stabilizer, 2 lift support).
//   2. Lay the vehicle title out into title() with TextElement::SetText; it is measured with
//      the rows.
//   3. Get the session's listing text (Catalog::GetSectionText of its slot) and make a
//      TextCharSource over it from the start of the chosen `listing` element (PositionOf the
//      chosen entry's first month member) to the end.
//   4. Point the catalogue's reader at that source for the call (ScopedReaderInput) and call
//      Compose(catalog). True: the rows, notes, layout() and Extent() are ready. False: one
//      line was written to catalog.diagnostics(); discard the composer.
// The unit heading table and the category headings are process-wide and laid out with the
// loaded font table, so the fonts must be loaded before the first Compose.

#include "catalogue/catalog.h"
#include "listing/footnote_text.h"
#include "listing/listing_content.h"
#include "listing/listing_layout.h"
#include "listing/listing_row.h"
#include "listing/part_entry.h"
#include "listing/row_heading.h"
#include "page/page_element.h"
#include "page/page_viewport.h"
#include "page/text_element.h"

#include <cstdint>
#include <string_view>

namespace tarq {

// The line Compose writes for a listing whose extent does not fit 32-bit page units: a text
// line of thousands of characters lays out wider than any page.
inline constexpr std::string_view kListingTooLarge =
    "Listing too large for a page: more than 52,000 pt across or down.";

// What a hit test found: the row whose label or cell was hit (for a superseding row, the part
// row above it) and the rows whose left and right cells a pick concerns.
struct ListingHit {
    ListingRow* row = nullptr;
    ListingRow* leftRow = nullptr;
    ListingRow* rightRow = nullptr;
};

class ListingComposer : public PageElement {
public:
    // Hit test results besides the non-negative ones.
    static constexpr int kHitOutside = -2;
    static constexpr int kHitNothing = -1;
    static constexpr int kHitLabel = 0;
    static constexpr int kHitLeft = 1;
    static constexpr int kHitRight = 2;

    // `pageTemplate` (not owned, may be null) is drawn between the two sections.
    explicit ListingComposer(const PageElement* pageTemplate);
    ~ListingComposer() override;

    ListingComposer(const ListingComposer&) = delete;
    ListingComposer& operator=(const ListingComposer&) = delete;

    // 0 ride control, 1 steering stabilizer, 2 lift support.
    void SetProductGroup(std::int32_t group) { content_.productGroup = group; }
    std::int32_t productGroup() const { return content_.productGroup; }

    // Reads one `listing` element from the catalogue reader's current input, places its parts
    // into rows, finishes, checks and measures them. False at the first fault (a listing too
    // large for page units included: kListingTooLarge), with one line
    // on the catalogue's diagnostic stream; whatever was built stays until the composer is
    // discarded.
    bool Compose(Catalog& catalog);

    // Draws title, rules, both sections with the template between them, and the notes.
    void Draw(const PagePoint& origin, Renderer& renderer) const override;

    // Tests the pointer (the visible rectangle of `pointer`) against the listing drawn at
    // `origin`: kHitOutside, kHitNothing, or which item of `hit.row` was hit. On a hit,
    // `origin` moves to the hit row's line on the centre line.
    int HitTest(PagePoint& origin, const PageViewport& pointer, ListingHit& hit);

    RowList& frontRows() { return content_.front; }
    const RowList& frontRows() const { return content_.front; }
    RowList& rearRows() { return content_.rear; }
    const RowList& rearRows() const { return content_.rear; }
    // The footnotes the listing refers to by sort key, the superseding legend included.
    const FootnoteNotes& notes() const { return content_.notes; }
    const ListingLayout& layout() const { return layout_; }
    TextElement& title() { return title_; }
    const TextElement& title() const { return title_; }
    // From the listing start tag: bit 1 four front units, bit 2 four rear units; and the
    // reduction mode (1 sectional, -1 none, 0 normal).
    std::int32_t extraPairs() const { return content_.extraPairs; }
    std::int32_t reductionMode() const { return content_.reductionMode; }

private:
    // Compose runs the steps over content_ in turn: a ListingParser, which hands each part to
    // its RowPlacer, then a ListingFinisher and a ListingMeasurer. Drawing and hit-testing
    // read what they built.
    void DrawRows(const RowList& rows, std::int32_t x, std::int32_t y, Renderer& renderer) const;

    ListingContent content_;
    ListingLayout layout_;
    TextElement title_;
    const PageElement* pageTemplate_;
};

} // namespace tarq
