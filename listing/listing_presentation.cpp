#include "listing/listing_presentation.h"

#include "listing/chosen_listing.h"
#include "listing/row_geometry.h"
#include "page/page_units.h"
#include "page/tracking_context.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>

namespace tarq {
namespace {

// The listing is drawn this far right of and below the page origin.
constexpr std::int32_t kMargin = Points(4);
// Highlights stand this far out from the item on every side.
constexpr std::int32_t kHighlightMargin = kPageUnitsPerPoint / 2;

// Part rows of categories 8 to 11 (levelers, mounting kits, boot kits, lift supports) combine
// freely with every other pick.
constexpr std::int32_t kFirstFreeKey = 16;
constexpr std::int32_t kLastFreeKey = 23;

bool IsPickable(const ListingCell* cell) {
    return cell != nullptr && cell->HasPart() && cell->part->generic == 0;
}

// Toggles the cell's pick when it holds an ordinary part: +1 picked, −1 unpicked, 0 left alone.
std::int32_t TogglePick(ListingCell* cell) {
    if (!IsPickable(cell))
        return 0;
    cell->picked = !cell->picked;
    return cell->picked ? 1 : -1;
}

PageRect HighlightRect(const PageRect& item, const PagePoint& at) {
    return Inflate(Offset(item, at), kHighlightMargin, kHighlightMargin);
}

// The headings stand for the two halves of one unit (inner and outer front units), each the
// other's partner.
bool ArePartners(const RowHeading* a, const RowHeading* b) {
    return a != nullptr && b != nullptr && a->partner == b && b->partner == a;
}

bool IsFreeKey(std::int32_t key) {
    return key >= kFirstFreeKey && key <= kLastFreeKey;
}

// Whether picking in a row of key `pickedKey` unpicks a row of key `otherKey` of the same list.
bool Conflicts(std::int32_t pickedKey, std::int32_t otherKey) {
    if (otherKey < 0)
        return false;
    return otherKey < kFirstFreeKey || (otherKey > kLastFreeKey && pickedKey > kLastFreeKey);
}

bool SameWords(const RunText& a, const RunText& b) {
    if (a.Words() == b.Words())
        return true;
    const std::span<const std::uint32_t> left = a.Span();
    const std::span<const std::uint32_t> right = b.Span();
    return std::equal(left.begin(), left.end(), right.begin(), right.end());
}

} // namespace

ListingPresentation::ListingPresentation(const PageElement* pageTemplate,
                                         const QuoteSettings& settings, UiServices& ui)
    : quote_(settings), composer_(pageTemplate), settings_(&settings), ui_(&ui) {
    SetExtent({kMargin, kMargin, kMargin, kMargin});
}

bool ListingPresentation::Build(Catalog& catalog, HTARQlookup& lookup) {
    if (!ComposeChosenListing(catalog, lookup, composer_))
        return false;
    SetExtent(Offset(composer_.Extent(), kMargin, kMargin));
    quotePosition_ = {kMargin, Extent().bottom};
    quote_.SetHeaderTexts(catalog.catalog(), catalog.effective());
    return true;
}

void ListingPresentation::Draw(const PagePoint& origin, Renderer& renderer) const {
    composer_.Draw(Offset(origin, {kMargin, kMargin}), renderer);
    if (!quote_.Extent().IsEmpty())
        quote_.Draw(Offset(origin, quotePosition_), renderer);
}

void ListingPresentation::PlaceQuote() {
    PageRect bounds = Offset(composer_.Extent(), kMargin, kMargin);
    if (!quote_.IsEmpty()) {
        // A listing or quote too large for a page has edges at the ends of the page-unit
        // range: the centres are taken in 64 bits, and the quote's x is at most the listing's
        // centre, inside the range.
        quotePosition_.x = kMargin;
        const std::int64_t centre = std::int64_t{bounds.left} + bounds.Width() / 2;
        const std::int64_t quoteCentre = std::int64_t{kMargin} + quote_.Extent().Width() / 2;
        if (centre > quoteCentre)
            quotePosition_.x = ClampToPageUnits(kMargin + centre - quoteCentre);
        bounds = Union(bounds, QuoteArea());
    }
    SetExtent(bounds);
}

std::vector<ListingPresentation::QuotePiece> ListingPresentation::QuotePieces() const {
    std::vector<QuotePiece> pieces;
    if (quote_.IsEmpty())
        return pieces;
    pieces.reserve(quote_.GetLines().size() + 2);
    const auto add = [&](const TextElement& element, const PagePoint& position) {
        const PagePoint at = Offset(quotePosition_, position);
        pieces.push_back({element.Text(), at, Offset(element.Extent(), at)});
    };
    add(quote_.Header(), quote_.HeaderPosition());
    std::size_t index = 0;
    for (const auto& [part, line] : quote_.GetLines())
        add(line, quote_.LinePosition(index++));
    add(quote_.TotalsText(), quote_.TotalsPosition());
    return pieces;
}

PageRect ListingPresentation::ChangedQuoteArea(const std::vector<QuotePiece>& before) const {
    const std::vector<QuotePiece> after = QuotePieces();
    // Both lists run down the page, each piece on a baseline of its own, so a piece drawn the
    // same in both is found by walking them side by side in the order of their baselines.
    PageRect area;
    const auto add = [&area](const QuotePiece& piece) { area = Union(area, piece.area); };
    auto old = before.begin();
    auto now = after.begin();
    while (old != before.end() && now != after.end()) {
        if (old->at.y < now->at.y) {
            add(*old++);
        } else if (now->at.y < old->at.y) {
            add(*now++);
        } else {
            if (old->at.x != now->at.x || !SameWords(old->text, now->text)) {
                add(*old);
                add(*now);
            }
            ++old;
            ++now;
        }
    }
    std::for_each(old, before.end(), add);
    std::for_each(now, after.end(), add);
    return area;
}

std::string ListingPresentation::QuantityMessage(const Part& part, std::int32_t picked) {
    const std::string name = part.productLine != nullptr ? part.productLine->displayName() : "";
    const std::string selected = picked == 0 ? "none" : std::to_string(picked);
    return part.MG + "\n" + name + "\n" + selected + " selected from listing";
}

int ListingPresentation::ApplyQuoteChange(int hint, PageRect& changedArea) {
    if (hint != kQuoteManualQuantity) {
        const int code = quote_.ApplyChange(hint, changedArea);
        if (code == 2)
            PlaceQuote();
        if (code != 0)
            changedArea = Offset(changedArea, quotePosition_);
        return code;
    }

    const Part* part = settings_->currentPart;
    if (part == nullptr)
        return 0;
    const QuoteCounts counts = quote_.Counts(*part);
    const std::optional<std::int32_t> quantity =
        ui_->AskQuantity(QuantityMessage(*part, counts.picked), counts.manual);
    if (!quantity || *quantity == counts.manual)
        return 0;
    changedArea = QuoteArea();
    quote_.AddUnits(*part, 0, *quantity - counts.manual);
    quote_.UpdateTotals();
    PlaceQuote();
    if (quote_.IsEmpty())
        return 2;
    if (QuoteArea() == changedArea)
        return 1;
    changedArea = Union(changedArea, QuoteArea());
    return 2;
}

int ListingPresentation::Track(TrackingContext& context, int action) {
    switch (action) {
    case kTrackPointerMoved:
        return Highlight(context);
    case kTrackButtonPressed:
        if (highlighted_ != nullptr)
            highlighted_->labelSelected = 2;
        if (leftRow_ != nullptr)
            leftRow_->leftSelected = 2;
        if (rightRow_ != nullptr)
            rightRow_->rightSelected = 2;
        return 0;
    case kTrackCancelled:
        ClearHighlight();
        return 0;
    case kTrackButtonReleased:
        Release(context);
        ClearHighlight();
        return 0;
    default:
        return -1;
    }
}

void ListingPresentation::ClearHighlight() {
    for (ListingRow* row : {highlighted_, leftRow_, rightRow_}) {
        if (row != nullptr)
            row->labelSelected = row->leftSelected = row->rightSelected = 0;
    }
    highlighted_ = leftRow_ = rightRow_ = nullptr;
}

int ListingPresentation::Highlight(TrackingContext& context) {
    ClearHighlight();
    PagePoint origin{kMargin, kMargin};
    ListingHit hit;
    const int result = composer_.HitTest(origin, context, hit);
    if (result < 0)
        return result;
    highlighted_ = hit.row;
    leftRow_ = hit.leftRow;
    rightRow_ = hit.rightRow;

    highlighted_->labelSelected = 1;
    context.redrawArea = {};
    if (highlighted_->label != nullptr) {
        context.redrawArea = HighlightRect(highlighted_->label->Extent(), origin);
        if (result == ListingComposer::kHitLabel)
            context.focusArea = context.redrawArea;
    }
    // A concerned row other than the highlighted one is the superseding row below it.
    const auto lineOf = [&](const ListingRow* row) {
        return origin.y + (row == highlighted_ ? 0 : kRowPitch);
    };
    if (leftRow_ != nullptr) {
        leftRow_->leftSelected = 1;
        const ListingCell& cell = leftRow_->left;
        const PageRect area =
            HighlightRect(cell.Extent(), LeftCellOrigin(cell, origin.x, lineOf(leftRow_)));
        context.redrawArea = Union(context.redrawArea, area);
        if (result == ListingComposer::kHitLeft)
            context.focusArea = area;
    }
    if (rightRow_ != nullptr) {
        rightRow_->rightSelected = 1;
        const PageRect area =
            HighlightRect(rightRow_->right.Extent(), RightCellOrigin(origin.x, lineOf(rightRow_)));
        context.redrawArea = Union(context.redrawArea, area);
        if (result == ListingComposer::kHitRight)
            context.focusArea = area;
    }
    context.highlight = true;
    return result;
}

void ListingPresentation::Release(TrackingContext& context) {
    context.quoteArea = {};
    const std::vector<QuotePiece> quoteBefore = QuotePieces();
    ListingCell* left = leftRow_ != nullptr ? &leftRow_->left : nullptr;
    ListingCell* right = rightRow_ != nullptr ? &rightRow_->right : nullptr;
    const std::int32_t leftChange = TogglePick(left);
    const std::int32_t rightChange = TogglePick(right);
    if (leftChange == 0 && rightChange == 0)
        return;

    if (leftChange != 0 && rightChange != 0 && left->part == right->part) {
        // One pair instead of two units when the part is sold as a pair.
        std::int32_t units = leftChange + rightChange;
        if (right->pairPriced)
            units /= 2;
        if (units != 0)
            quote_.AddUnits(*left->part, units, 0);
    } else {
        if (leftChange != 0)
            quote_.AddUnits(*left->part, leftChange, 0);
        if (rightChange != 0)
            quote_.AddUnits(*right->part, rightChange, 0);
    }

    const bool leftPicked = leftChange > 0;
    const bool rightPicked = rightChange > 0;
    UndoneRows undone = UndoneRows::kNone;
    if (leftRow_ == rightRow_) {
        if (leftPicked || rightPicked)
            undone = UndoConflicts(*leftRow_, leftPicked, rightPicked);
    } else {
        if (leftPicked)
            undone = UndoConflicts(*leftRow_, true, false);
        if (rightPicked)
            undone = std::max(undone, UndoConflicts(*rightRow_, false, true));
    }

    quote_.UpdateTotals();
    const PageRect before = Extent();
    PlaceQuote();
    if (undone == UndoneRows::kNone && !context.redrawArea.IsEmpty()) {
        // Only the concerned cells, all inside the highlight, changed in the listing: the
        // quote is repainted apart, so that the rows between them are left alone.
        context.quoteArea = ChangedQuoteArea(quoteBefore);
    } else {
        PageRect area = Union(context.redrawArea, before);
        if (undone != UndoneRows::kOtherRows && !context.redrawArea.IsEmpty())
            area.top = context.redrawArea.top;
        context.redrawArea = Union(area, QuoteArea());
    }
    if (Extent() != before)
        context.highlight = false;
}

bool ListingPresentation::Unpick(ListingRow& row, bool leftSide) {
    ListingCell& cell = leftSide ? row.left : row.right;
    if (!cell.picked)
        return false;
    cell.picked = false;
    quote_.AddUnits(*cell.part, -1, 0);
    // A pair-priced row is one pick of both cells.
    if (cell.pairPriced)
        (leftSide ? row.right : row.left).picked = false;
    return true;
}

ListingPresentation::UndoneRows
ListingPresentation::UndoConflicts(const ListingRow& picked, bool leftPicked, bool rightPicked) {
    RowList* list = &composer_.frontRows();
    const auto find = [&picked](RowList& rows) {
        auto row = rows.begin();
        while (row != rows.end() && &*row != &picked)
            ++row;
        return row;
    };
    auto at = find(*list);
    if (at == list->end()) {
        list = &composer_.rearRows();
        at = find(*list);
        if (at == list->end())
            return UndoneRows::kNone;
    }

    // The part row and its superseding rows below it: one pick per side among them.
    auto partRow = at;
    while (partRow->IsSupersedingRow() && partRow != list->begin() &&
           std::prev(partRow)->sortKey == partRow->sortKey - 1)
        --partRow;
    const std::int32_t key = partRow->sortKey;
    const RowHeading* heading = partRow->groupHeading;
    auto groupEnd = std::next(partRow);
    while (groupEnd != list->end() && groupEnd->IsSupersedingRow() && groupEnd->sortKey == key + 1)
        ++groupEnd;
    UndoneRows undone = UndoneRows::kNone;
    for (auto row = partRow; row != groupEnd; ++row) {
        if (&*row == &picked)
            continue;
        if (leftPicked && Unpick(*row, true))
            undone = UndoneRows::kOwnGroup;
        if (rightPicked && Unpick(*row, false))
            undone = UndoneRows::kOwnGroup;
    }
    if (IsFreeKey(key))
        return undone;

    // The copies of an extra pair go together: the second copies directly after a first copy,
    // the first copies directly before a second copy.
    auto spanBegin = partRow;
    auto spanEnd = groupEnd;
    if (partRow->pairCopy == 1) {
        while (spanEnd != list->end() && spanEnd->pairCopy == 2)
            ++spanEnd;
    } else if (partRow->pairCopy == 2) {
        while (spanBegin != list->begin() && std::prev(spanBegin)->pairCopy == 1)
            --spanBegin;
    }

    const auto undo = [&](ListingRow& row) {
        if (!Conflicts(key, row.sortKey) || ArePartners(heading, row.groupHeading))
            return;
        if (!row.left.picked && !row.right.picked)
            return;
        Unpick(row, true);
        Unpick(row, false);
        undone = UndoneRows::kOtherRows;
    };
    for (auto row = spanEnd; row != list->end(); ++row)
        undo(*row);
    for (auto row = list->begin(); row != spanBegin; ++row)
        undo(*row);
    return undone;
}

} // namespace tarq
