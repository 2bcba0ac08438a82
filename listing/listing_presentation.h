#pragma once

// The page of one vehicle lookup: the composed listing with the price quote under it. Clicks
// on listing rows pick parts onto the quote (picking one alternative unpicks the ones it
// conflicts with), and the quote editing commands pass their changes through here so the page
// can say what to redraw.
//
// Use: construct over the page template and the user's quote settings, Build from the lookup,
// then Draw, Track the mouse and ApplyQuoteChange. The page's own extent is its bounding
// rectangle: the listing moved by (4 pt, 4 pt) joined with the quote when it holds a line.

#include "catalogue/catalog.h"
#include "listing/listing_composer.h"
#include "lookup/htarq_lookup.h"
#include "page/page.h"
#include "page/quote.h"
#include "page/quote_settings.h"
#include "page/run_text.h"
#include "platform/ui_services.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarq {

// The hint of ApplyQuoteChange that asks for the manual quantity of the settings' current
// part; the other hints are Quote's kQuote*Changed.
inline constexpr int kQuoteManualQuantity = 4;

class ListingPresentation : public Page {
public:
    // `pageTemplate` (may be null) is drawn between the listing's sections; `settings` and
    // `ui` must outlive the presentation.
    ListingPresentation(const PageElement* pageTemplate, const QuoteSettings& settings,
                        UiServices& ui);

    // Lays the title out and composes the lookup's chosen listing, then places the empty quote
    // under it with the catalogue's header texts. False with one line in the catalogue's
    // diagnostic stream.
    bool Build(Catalog& catalog, HTARQlookup& lookup);

    // The listing at origin + (4 pt, 4 pt), the quote at origin + QuotePosition() while it
    // holds a line.
    void Draw(const PagePoint& origin, Renderer& renderer) const override;

    // Hints 1 to 3 re-price the quote; kQuoteManualQuantity asks the user for the current
    // part's manual quantity. Returns 0 nothing to redraw, 1 `changedArea`, 2 `changedArea`
    // and the page's size changed.
    int ApplyQuoteChange(int hint, PageRect& changedArea) override;

    // Highlights the item under the pointer (kTrackPointerMoved, returning the hit result),
    // marks it pressed, and on release toggles the picks of the concerned cells and updates
    // the quote. The context's redraw area says what to repaint, and after a release its quote
    // area too; its highlight flag is cleared when the page changed size.
    int Track(TrackingContext& context, int action) override;

    // The quote's height on the page; 0 while it holds no line.
    std::int32_t QuoteHeight() const { return quote_.Height(); }
    PagePoint QuotePosition() const { return quotePosition_; }

    ListingComposer& composer() { return composer_; }
    const ListingComposer& composer() const { return composer_; }
    Quote& quote() { return quote_; }
    const Quote& quote() const { return quote_; }

    // The quantity question's text for `part` with `picked` units picked from the listing.
    static std::string QuantityMessage(const Part& part, std::int32_t picked);

private:
    // One text of the quote as drawn: its words, where its origin stands on the page and its
    // ink there.
    struct QuotePiece {
        RunText text;
        PagePoint at;
        PageRect area;
    };
    // The header, the lines and the totals as drawn now, from the top down; none while the
    // quote is empty.
    std::vector<QuotePiece> QuotePieces() const;
    // Where the quote's drawing differs from `before`: the union of the pieces, old and new,
    // that are not drawn with the same words at the same place in both. Empty when nothing
    // differs.
    PageRect ChangedQuoteArea(const std::vector<QuotePiece>& before) const;
    // Resets the bounding rectangle to the listing's and places the quote centred under it.
    void PlaceQuote();
    PageRect QuoteArea() const { return Offset(quote_.Extent(), quotePosition_); }
    void ClearHighlight();
    int Highlight(TrackingContext& context);
    void Release(TrackingContext& context);
    // Unpicks one cell (and the other cell of a pair-priced row), taking its unit off the
    // quote. False when it was not picked.
    bool Unpick(ListingRow& row, bool leftSide);
    // Which rows besides the picked one lost picks to it, from none to the farthest.
    enum class UndoneRows { kNone, kOwnGroup, kOtherRows };
    // After a cell of `picked` was picked: unpicks the picks it conflicts with, in `picked`'s
    // own part row and its superseding rows (kOwnGroup) or in other rows too (kOtherRows).
    UndoneRows UndoConflicts(const ListingRow& picked, bool leftPicked, bool rightPicked);

    Quote quote_;
    PagePoint quotePosition_;
    ListingRow* highlighted_ = nullptr;
    ListingRow* leftRow_ = nullptr;
    ListingRow* rightRow_ = nullptr;
    ListingComposer composer_;
    const QuoteSettings* settings_; // not owned
    UiServices* ui_;                // not owned
};

} // namespace tarq
