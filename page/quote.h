#pragma once

// The price quote shown under a listing: a centred title and "prices effective" line, column
// headings, one line per part with quantity, part number, unit and extended price and
// description, and the totals with discount and labour. Money is integer cents, summed in 64
// bits. The quote reads the user's QuoteSettings when it lays anything out.
//
// Geometry: the extent is relative to the origin the quote is drawn at and is empty while the
// quote holds no line. Lines come in the parts-list order. After a batch of AddUnits call
// UpdateTotals: it rebuilds the totals and settles the width.

#include "catalogue/part.h"
#include "page/page_element.h"
#include "page/quote_line.h"
#include "page/quote_settings.h"
#include "page/text_element.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarq {

class StyledText;

// The hints of ApplyChange: which setting changed.
inline constexpr int kQuoteCurrencyChanged = 1;
inline constexpr int kQuoteDiscountChanged = 2;
inline constexpr int kQuoteLabourChanged = 3;

// x positions inside the quote's header text, taken from the column headings.
struct QuoteColumns {
    std::int32_t quantityLeft = 0;
    std::int32_t quantityRight = 0;
    std::int32_t partLeft = 0;
    std::int32_t partRight = 0;
    std::int32_t priceRight = 0;
    std::int32_t extendedRight = 0;
    std::int32_t descriptionLeft = 0;
};

// What the header reads, line by line.
struct QuoteHeaderLines {
    std::string title;           // empty without a title
    std::string pricesEffective; // "prices effective " and the date; empty without dates
    std::vector<std::string> headings;
};

// One line of the totals block.
struct QuoteTotal {
    std::string label;
    std::int64_t amount = 0;
    bool canadian = false; // followed by "Canadian"
};

// A part's units in the quote.
struct QuoteCounts {
    std::int32_t picked = 0;
    std::int32_t manual = 0;
};

class Quote : public PageElement {
    struct PartPointerOrder {
        bool operator()(const Part* a, const Part* b) const { return PartOrder()(*a, *b); }
    };

public:
    using Lines = std::map<const Part*, QuoteLine, PartPointerOrder>;

    // `settings` must outlive the quote.
    explicit Quote(const QuoteSettings& settings);

    // The catalogue's header texts: its title and its `effective` text, the US date and the
    // Canadian date split at the first tab (both the whole text without a tab). An empty text
    // is left out of the header. Set them before the first line.
    void SetHeaderTexts(std::string_view title, std::string_view effective);

    // Changes the part's picked and manual units: creates, re-prices or removes its line and
    // keeps the total and the extent (the width settles in UpdateTotals).
    void AddUnits(const Part& part, std::int32_t dPicked, std::int32_t dManual);
    // Rebuilds the totals block when the total changed.
    void UpdateTotals();
    // Applies a changed setting (kQuote*Changed). Returns 0 nothing to redraw, 1 `area` (in the
    // quote's coordinates) to redraw, 2 the same and the extent changed.
    int ApplyChange(int hint, PageRect& area);

    // Draws header, lines and totals with the quote's origin at `origin`; nothing while empty.
    void Draw(const PagePoint& origin, Renderer& renderer) const override;

    // Labour in tenths of an hour; 0 for none. Takes effect at the next ApplyChange with
    // kQuoteLabourChanged.
    std::int32_t LabourHours() const { return labourHours_; }
    void SetLabourHours(std::int32_t tenths) { labourHours_ = tenths; }

    bool IsEmpty() const { return lines_.empty(); }
    // The height of the extent; 0 while empty.
    std::int32_t Height() const { return Extent().Height(); }
    QuoteCounts Counts(const Part& part) const;
    const Lines& GetLines() const { return lines_; }
    // The sum of the extended prices; −1 before the first line.
    std::int64_t Total() const { return total_; }

    const TextElement& Header() const { return header_; }
    const QuoteHeaderLines& HeaderLines() const { return headerLines_; }
    const QuoteColumns& Columns() const { return columns_; }
    const TextElement& TotalsText() const { return totals_; }
    const std::vector<QuoteTotal>& Totals() const { return totalLines_; }

    // Where the header text, line `index` and the totals are drawn, relative to the quote's
    // origin.
    PagePoint HeaderPosition() const { return offset_; }
    PagePoint LinePosition(std::size_t index) const;
    PagePoint TotalsPosition() const { return LinePosition(lines_.size()); }

private:
    void BuildHeader();
    // Re-prices and lays out the line after a change of units; false when it is left with no
    // units at all.
    bool BuildLine(QuoteLine& line, std::int32_t dPicked, std::int32_t dManual);
    void LayOutLine(QuoteLine& line, std::int64_t quantity);
    void AddTotalLine(StyledText& block, const std::string& label, std::int64_t amount,
                      bool withCurrency);
    // The extent of the header and `lines` lines without totals, as for a fresh quote.
    PageRect FreshExtent(std::size_t lines);
    void WidenTo(const QuoteLine& line);
    std::int32_t WidestRight() const;
    void ClearTotals();
    int RepriceForCurrency(PageRect& area);
    int RebuildTotals(PageRect& area);

    const QuoteSettings* settings_; // not owned
    std::optional<std::string> title_;
    std::optional<std::string> usDate_;
    std::optional<std::string> canadianDate_;
    std::int32_t labourHours_ = 0;
    std::int64_t total_ = -1;
    std::int32_t lastRight_ = 0;
    PagePoint offset_;
    QuoteColumns columns_;
    TextElement header_;
    QuoteHeaderLines headerLines_;
    TextElement totals_;
    std::vector<QuoteTotal> totalLines_;
    std::int64_t lastTotal_ = -1;
    Lines lines_;
};

} // namespace tarq
