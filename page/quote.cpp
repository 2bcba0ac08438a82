/*
 * Lays out a price quote and keeps its total and extent in step with changes of units. AddUnits
 * builds the header before the first line, since the headings give the columns that lines are laid
 * out against, then lets BuildLine correct total_ by the difference. UpdateTotals closes a batch
 * by settling the right edge and rebuilding the totals; ApplyChange redoes prices or totals after
 * a settings change. Header, lines and totals share the header's x coordinates, while the extent
 * is in the quote's; offset_, set by FreshExtent, leads from one to the other.
 */
#include "page/quote.h"

#include "catalogue/currency.h"
#include "page/money.h"
#include "page/page_units.h"
#include "page/styled_text.h"

#include <algorithm>
#include <cstdio>

namespace tarq {

namespace {

constexpr int kHeaderFont = 0; // Arial Bold 12 pt by 14 pt
constexpr int kQuoteFont = 3;  // Arial Bold 10 pt
constexpr std::int32_t kWidth = Points(440);
constexpr std::int32_t kCentre = Points(220);
constexpr std::int32_t kHeaderLeading = Points(15);
constexpr std::int32_t kLineHeight = Points(12);
constexpr std::int32_t kMargin = Points(6);
// Between the header's ink and the baseline above the first line.
constexpr std::int32_t kHeaderGap = Points(4);

void Move(StyledText& block, std::int32_t points) {
    block.SetPosition(0, Points(points), 0);
}

void MoveToX(StyledText& block, std::int32_t x) {
    block.SetPosition(StyledText::kPositionAbsoluteX, x, 0);
}

// The extent's edges follow the header, the lines and the totals, whose texts come from the
// catalogue and may have overflowed to the ends of the page-unit range: every sum of them is
// taken in 64 bits and held in page units.
std::int32_t Sum(std::int64_t a, std::int64_t b) {
    return ClampToPageUnits(a + b);
}

} // namespace

Quote::Quote(const QuoteSettings& settings) : settings_(&settings) {}

void Quote::SetHeaderTexts(std::string_view title, std::string_view effective) {
    title_.reset();
    usDate_.reset();
    canadianDate_.reset();
    if (!title.empty()) {
        title_ = std::string(title);
    }
    if (!effective.empty()) {
        const std::size_t tab = effective.find('\t');
        usDate_ = std::string(effective.substr(0, tab));
        canadianDate_ =
            std::string(tab == std::string_view::npos ? effective : effective.substr(tab + 1));
    }
    // A header above existing lines stays, because their layout rests on its columns. While the
    // quote is empty, dropping the text makes AddUnits build it again with the next first line.
    if (lines_.empty()) {
        header_.ClearText();
    }
}

void Quote::BuildHeader() {
    const bool canadian = settings_->canadian;
    StyledText block(kHeaderFont, kHeaderLeading, kWidth);
    headerLines_ = {};
    if (title_) {
        block.AppendText(*title_);
        headerLines_.title = *title_;
    }
    block.AlignTab('c', kCentre);
    block.NewLine(1);
    block.SetFont(kQuoteFont);
    // Both dates are set and reset together, so this one test also covers canadianDate_.
    if (usDate_) {
        headerLines_.pricesEffective = "prices effective " + (canadian ? *canadianDate_ : *usDate_);
        block.AppendText(headerLines_.pricesEffective);
    }
    block.AlignTab('c', kCentre);
    block.NewLine(1);
    block.SetPosition(0, 0, Points(5));

    const auto heading = [&](const char* text) {
        block.AppendText(text);
        headerLines_.headings.emplace_back(text);
    };
    QuoteColumns columns;
    MoveToX(block, 0);
    columns.quantityLeft = 0;
    heading("QUANTITY");
    columns.quantityRight = block.GetX();
    Move(block, 5);
    columns.partLeft = block.GetX();
    Move(block, 12);
    heading("PART #");
    Move(block, 12);
    columns.partRight = block.GetX();
    Move(block, 5);
    // The negative moves pull the longer Canadian headings together: "SUG. SELL" starts 3 points
    // left of partRight (5 − 8), "LIST" 15 points right of it (5 + 10).
    if (canadian) {
        Move(block, -8);
        heading("SUG. SELL");
        Move(block, 5);
        columns.priceRight = block.GetX();
        Move(block, 5);
        Move(block, -3);
        heading("EXTENDED");
    } else {
        Move(block, 10);
        heading("LIST");
        Move(block, 10);
        columns.priceRight = block.GetX();
        Move(block, 5);
        Move(block, 4);
        heading("LIST EXT.");
    }
    columns.extendedRight = block.GetX();
    Move(block, 9);
    columns.descriptionLeft = block.GetX();
    heading("DESCRIPTION");

    // The headings are centred as one line; the columns move with them. The heading line is
    // fixed text of a few hundred points, so the columns and the shift stay far inside the
    // page-unit range and the sums on them here and in LayOutLine cannot overflow.
    const std::int32_t before = block.GetX();
    block.AlignTab('c', kCentre);
    const std::int32_t shift = block.GetX() - before;
    for (std::int32_t* x :
         {&columns.quantityLeft, &columns.quantityRight, &columns.partLeft, &columns.partRight,
          &columns.priceRight, &columns.extendedRight, &columns.descriptionLeft}) {
        *x += shift;
    }
    columns_ = columns;
    header_.SetText(block);
}

// Works by difference: what the line added before is taken off total_, then the new amount is
// added. At 500 cents, going from 3 units to 5 takes off 1500 and adds 2500. The old share is
// computed with the current price, so the currency factor must be the one it was added with;
// RepriceForCurrency therefore starts again from zero.
bool Quote::BuildLine(QuoteLine& line, std::int32_t dPicked, std::int32_t dManual) {
    const std::int64_t price = Price(line.GetPart(), settings_->currencyFactor);
    const std::int64_t old = static_cast<std::int64_t>(line.picked_) + line.manual_;
    line.picked_ += dPicked;
    line.manual_ += dManual;
    std::int64_t quantity = static_cast<std::int64_t>(line.picked_) + line.manual_;
    line.unitPrice_ = static_cast<std::int32_t>(price);
    // The adjustment is shown as it stands, even where the quantity shown stays 0.
    if (dManual != 0) {
        line.ClearText();
    }
    if (quantity > 0) {
        line.extended_ = price * quantity;
        if (quantity != old) {
            // A sum of units below 0 never entered the total, so only a positive one is taken off.
            if (old > 0) {
                total_ -= price * old;
            }
            total_ += line.extended_;
            line.ClearText();
        }
    } else {
        line.extended_ = 0;
        if (old > 0) {
            total_ -= price * old;
            line.ClearText();
        }
        // 2 picked and −5 manual show quantity 0 and cost nothing, but the line stays so that the
        // adjustment remains visible; 2 and −2 stay likewise. Only when both counts are 0 does the
        // caller get false and remove the line.
        if (quantity < 0) {
            quantity = 0;
        } else if (line.picked_ == 0 && line.manual_ == 0) {
            return false;
        }
    }
    if (!line.HasText()) {
        LayOutLine(line, quantity);
    }
    return true;
}

void Quote::LayOutLine(QuoteLine& line, std::int64_t quantity) {
    const Part& part = line.GetPart();
    // Each piece is aligned on its own and shares the baseline with the others.
    StyledText block(kQuoteFont, kLineHeight, kWidth);
    if (line.manual_ != 0) {
        MoveToX(block, columns_.quantityLeft);
        // The adjustment keeps its sign: 5 picked and −2 manual give "(-2)" here and the quantity
        // 3 after it.
        block.AppendText("(" + std::to_string(line.manual_) + ")");
        block.NewLine(0);
    }
    std::string shown = std::to_string(quantity);
    if (!part.pkg.empty()) {
        shown += " " + part.pkg;
    }
    block.AppendText(shown);
    // 'l' makes the text end at the given x, so figures of different lengths line up on the right.
    block.AlignTab('l', columns_.quantityRight - Points(2));
    block.NewLine(0);
    block.AppendText(part.MG);
    block.AlignTab('c', (columns_.partLeft + columns_.partRight) >> 1);
    block.NewLine(0);
    block.AppendText(FormatMoney(line.unitPrice_));
    block.AlignTab('l', columns_.priceRight - Points(4));
    block.NewLine(0);
    block.AppendText(FormatMoney(line.extended_));
    block.AlignTab('l', columns_.extendedRight);
    const std::string_view description = line.Description();
    if (!description.empty()) {
        MoveToX(block, columns_.descriptionLeft);
        block.AppendText(description);
    }
    line.SetText(block);
}

// Lines are found by comparing the parts behind the pointers, so equal parts share one line, and a
// Part must outlive its line in the map.
void Quote::AddUnits(const Part& part, std::int32_t dPicked, std::int32_t dManual) {
    const auto found = lines_.find(&part);
    if (found != lines_.end()) {
        QuoteLine& line = found->second;
        // Taken before BuildLine drops the text of a line that loses its units.
        const std::int32_t edge = line.Extent().right;
        if (BuildLine(line, dPicked, dManual)) {
            WidenTo(line);
            return;
        }
        lines_.erase(found);
        if (lines_.empty()) {
            total_ = 0;
            ClearTotals();
            SetExtent({});
            lastRight_ = 0;
            return;
        }
        PageRect extent = Extent();
        // The widest line went: UpdateTotals measures the width again.
        if (edge == std::int64_t{extent.right} - offset_.x) {
            extent.right = 0;
        }
        // Positions are computed from a line's index, so the lines below and the totals move up
        // without being laid out again.
        extent.bottom = Sum(extent.bottom, -kLineHeight);
        SetExtent(extent);
        return;
    }
    // A part without a line and no change of units gets no empty line.
    if (dPicked == 0 && dManual == 0) {
        return;
    }
    if (lines_.empty()) {
        if (!header_.HasText()) {
            BuildHeader();
        }
        SetExtent(FreshExtent(0));
        total_ = 0;
    }
    QuoteLine& line = lines_.emplace(&part, QuoteLine(part)).first->second;
    PageRect extent = Extent();
    extent.bottom = Sum(extent.bottom, kLineHeight);
    SetExtent(extent);
    BuildLine(line, dPicked, dManual);
    WidenTo(line);
}

// Puts the header's top left corner kMargin from the origin, whatever its own coordinates: a
// header starting at x = −10 points gets an offset of 16. The bottom lies 6 points plus 12 per
// line below the header, which is 2 points under the last baseline, as LinePosition puts that at 4
// plus 12 per line.
PageRect Quote::FreshExtent(std::size_t lines) {
    const PageRect& header = header_.Extent();
    offset_ = {Sum(kMargin, -std::int64_t{header.left}), Sum(kMargin, -std::int64_t{header.top})};
    PageRect extent = Offset(header, offset_);
    // The count is at most the number of parts, so its product fits 64 bits.
    extent.bottom = Sum(extent.bottom, kMargin + static_cast<std::int64_t>(lines) * kLineHeight);
    return extent;
}

void Quote::WidenTo(const QuoteLine& line) {
    PageRect extent = Extent();
    // The line's edge is in header coordinates, so offset_ comes off the extent's edge before the
    // two are compared. The extent only grows here.
    if (line.Extent().right > std::int64_t{extent.right} - offset_.x) {
        extent.right = Sum(offset_.x, line.Extent().right);
        SetExtent(extent);
    }
}

std::int32_t Quote::WidestRight() const {
    std::int32_t right = header_.Extent().right;
    for (const auto& [part, line] : lines_) {
        right = std::max(right, line.Extent().right);
    }
    return right;
}

void Quote::ClearTotals() {
    totals_.ClearText();
    totalLines_.clear();
}

void Quote::AddTotalLine(StyledText& block, const std::string& label, std::int64_t amount,
                         bool withCurrency) {
    block.AppendText(label);
    block.AlignTab('l', columns_.priceRight - Points(4));
    block.NewLine(0);
    block.AppendText(FormatMoney(amount));
    block.AlignTab('l', columns_.extendedRight);
    const bool canadian = settings_->canadian && withCurrency;
    if (canadian) {
        MoveToX(block, columns_.descriptionLeft);
        block.AppendText("Canadian");
    }
    block.NewLine(1);
    totalLines_.push_back({label, amount, canadian});
}

void Quote::UpdateTotals() {
    if (lines_.empty()) {
        ClearTotals();
        return;
    }
    PageRect extent = Extent();
    if (extent.right != lastRight_) {
        // An edge below the last settled one arises when AddUnits has put 0 there on losing the
        // widest line, even if later lines widened it again. Only then are all lines measured; a
        // larger edge is taken as it is.
        if (extent.right < lastRight_) {
            extent.right = Sum(offset_.x, WidestRight());
        }
        lastRight_ = extent.right;
    }
    if (totals_.HasText()) {
        // The sum of the lines alone decides. A changed discount or labour leaves it as it was, so
        // RebuildTotals sets lastTotal_ to −1 first to get past this test.
        if (total_ == lastTotal_) {
            SetExtent(extent);
            return;
        }
        // The old block's height must come off before ClearTotals loses it. The same amount, the
        // block's bottom plus a line height, is added for the new block.
        extent.bottom = Sum(extent.bottom, -(std::int64_t{totals_.Extent().bottom} + kLineHeight));
        ClearTotals();
    }

    StyledText block(kQuoteFont, kLineHeight, kWidth);
    lastTotal_ = total_;
    AddTotalLine(block, settings_->canadian ? "total suggested selling price" : "total list",
                 total_, true);
    std::int64_t net = total_;
    const std::int32_t discountPercent = settings_->discount;
    if (discountPercent != 0) {
        // Halves round away from zero: 5% of 1050 cents is 52.5, so 53, and the net is 997. Taking
        // the net from the rounded discount makes the printed lines add up.
        const std::int64_t discount = MulDiv(total_, discountPercent, 100);
        AddTotalLine(block, std::to_string(discountPercent) + "% discount", -discount, false);
        net = total_ - discount;
        AddTotalLine(block, "total net", net, true);
    }
    if (labourHours_ != 0) {
        // Tenths of an hour times the hourly rate, rounded by adding 5 before dividing by 10: 15
        // tenths at 4995 cents give 74925, so 7493. Labour joins the net after the discount and is
        // not reduced by it.
        const std::int64_t labour =
            (static_cast<std::int64_t>(labourHours_) * settings_->labourRate + 5) / 10;
        char label[48];
        std::snprintf(label, sizeof label, "%d.%01d hrs. labor", labourHours_ / 10,
                      labourHours_ % 10);
        AddTotalLine(block, label, labour, false);
        net += labour;
        AddTotalLine(block, "total parts & labor", net, true);
    }
    totals_.SetText(block);
    if (totals_.HasText()) {
        extent.bottom = Sum(extent.bottom, std::int64_t{totals_.Extent().bottom} + kLineHeight);
    }
    SetExtent(extent);
}

int Quote::ApplyChange(int hint, PageRect& area) {
    switch (hint) {
    case kQuoteCurrencyChanged:
        return RepriceForCurrency(area);
    case kQuoteDiscountChanged:
    case kQuoteLabourChanged:
        return RebuildTotals(area);
    default:
        return 0;
    }
}

int Quote::RepriceForCurrency(PageRect& area) {
    // An empty quote builds its header in the new currency with its next first line.
    if (lines_.empty()) {
        header_.ClearText();
        return 0;
    }
    const PageRect before = Extent();
    // Has to precede the lines, because LayOutLine reads the columns_ set here.
    BuildHeader();
    total_ = 0;
    // Every line is priced again and laid out against the new columns, whatever its quantity.
    for (auto& [part, line] : lines_) {
        const std::int32_t picked = line.picked_;
        const std::int32_t manual = line.manual_;
        // With the counts at 0, BuildLine sees no old quantity and does not subtract, at the new
        // price, an amount that total_ no longer holds.
        line.picked_ = 0;
        line.manual_ = 0;
        line.ClearText();
        BuildLine(line, picked, manual);
    }
    PageRect extent = FreshExtent(lines_.size());
    // FreshExtent has to run first: it covers the header's width only and sets the offset_ used
    // here.
    extent.right = std::max(extent.right, Sum(offset_.x, WidestRight()));
    SetExtent(extent);
    lastRight_ = extent.right;
    // The fresh extent has no room for totals. With the old block still present, UpdateTotals
    // would take its height off an extent that does not include it.
    ClearTotals();
    lastTotal_ = -1;
    UpdateTotals();
    if (Extent() == before) {
        area = Extent();
        return 1;
    }
    area = Union(before, Extent());
    return 2;
}

int Quote::RebuildTotals(PageRect& area) {
    const PageRect before = totals_.Extent();
    lastTotal_ = -1;
    UpdateTotals();
    int code = 1;
    area = before;
    if (totals_.Extent() != before) {
        area = Union(before, totals_.Extent());
        code = 2;
    }
    // Both extents are relative to the totals' position, which stays put because no line comes or
    // goes, so one shift at the end serves old and new.
    area = Offset(area, TotalsPosition());
    return code;
}

// Index 0 has its baseline 16 points under the header (4 + 12). The index may equal the number of
// lines, which gives the place of the totals: with 3 lines, 52 points under the header.
PagePoint Quote::LinePosition(std::size_t index) const {
    const std::int64_t firstBaseline =
        std::int64_t{offset_.y} + header_.Extent().bottom + kHeaderGap;
    return {offset_.x, Sum(firstBaseline, static_cast<std::int64_t>(index + 1) * kLineHeight)};
}

QuoteCounts Quote::Counts(const Part& part) const {
    const auto found = lines_.find(&part);
    if (found == lines_.end()) {
        return {};
    }
    return {found->second.Picked(), found->second.Manual()};
}

void Quote::Draw(const PagePoint& origin, Renderer& renderer) const {
    if (lines_.empty()) {
        return;
    }
    const auto at = [&origin](const PagePoint& position) { return Offset(origin, position); };
    header_.Draw(at(offset_), renderer);
    std::size_t index = 0;
    for (const auto& [part, line] : lines_) {
        line.Draw(at(LinePosition(index++)), renderer);
    }
    totals_.Draw(at(TotalsPosition()), renderer);
}

} // namespace tarq
