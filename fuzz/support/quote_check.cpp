/*
 * Replays unit changes on a quote beside a plain map of the units expected for each part, and
 * traps where the two differ. During the replay only the changed line is checked, against a
 * running total. Afterwards all expected lines are checked together, then again after a currency
 * change and after discount and labour changes.
 */
#include "fuzz/support/quote_check.h"

#include "catalogue/currency.h"
#include "fuzz/support/require.h"
#include "page/quote.h"
#include "page/quote_entry.h"

#include <algorithm>
#include <map>

namespace tarq::fuzz {

namespace {

struct Units {
    std::int64_t picked = 0;
    std::int64_t manual = 0;
};

using Expected = std::map<const Part*, Units>;

// The line of `part` as its units make it; returns its extended price (0 without a line).
std::int64_t RequireLine(const Quote& quote, const Part* part, const Units& units, double factor) {
    const QuoteCounts counts = quote.Counts(*part);
    Require(counts.picked == units.picked && counts.manual == units.manual);
    const auto found = quote.GetLines().find(part);
    // A line is absent only when both counts are zero. One picked and −1 manual also sum to zero,
    // yet the line must stay, with quantity 0.
    if (units.picked == 0 && units.manual == 0) {
        Require(found == quote.GetLines().end());
        return 0;
    }
    Require(found != quote.GetLines().end());
    const QuoteLine& line = found->second;
    // A negative sum counts as nothing: 2 picked and −5 manual give quantity 0, so the extended
    // price is 0 too.
    const std::int64_t quantity = std::max<std::int64_t>(0, units.picked + units.manual);
    Require(line.Quantity() == quantity);
    Require(line.UnitPrice() == Price(*part, factor));
    Require(line.Extended() == quantity * line.UnitPrice());
    return line.Extended();
}

// Every line and the total.
void RequireAgrees(const Quote& quote, const Expected& expected, double factor) {
    std::int64_t total = 0;
    std::size_t lines = 0;
    for (const auto& [part, units] : expected) {
        total += RequireLine(quote, part, units, factor);
        // Parts whose units went back to zero remain in the map, so they must not be counted as
        // lines.
        lines += units.picked != 0 || units.manual != 0 ? 1 : 0;
    }
    Require(quote.GetLines().size() == lines);
    // The total is the sum of the lines alone: it must stay the same after the discount and labour
    // changes.
    if (lines > 0)
        Require(quote.Total() == total);
}

} // namespace

void RequireQuoteAddsUp(const std::vector<const Part*>& parts, const std::vector<QuoteStep>& steps,
                        QuoteSettings settings, double canadianRate, std::int32_t labourTenths) {
    Quote quote(settings);
    quote.SetHeaderTexts("Quote", "today\tlater");
    Expected expected;
    // The total is kept step by step, so each step checks only the line it changed.
    std::int64_t total = 0;
    for (const QuoteStep& step : steps) {
        // The remainder folds any index into the list: index 9 of 4 parts picks part 1.
        const Part* part = parts[step.part % parts.size()];
        Units& units = expected[part];
        // Takes the line's old price out before the change and puts the new one in after it: going
        // from 3 to 4 units at 250 subtracts 750 and adds 1000.
        total -= RequireLine(quote, part, units, settings.currencyFactor);
        quote.AddUnits(*part, step.dPicked, step.dManual);
        units.picked += step.dPicked;
        units.manual += step.dManual;
        total += RequireLine(quote, part, units, settings.currencyFactor);
        if (!quote.IsEmpty())
            Require(quote.Total() == total);
    }
    RequireAgrees(quote, expected, settings.currencyFactor);
    quote.UpdateTotals();

    PageRect area;
    // ApplyChange is given no settings, so they must be changed first; the check that follows
    // passes only if the quote prices at the new factor.
    settings.SetCanadian(!settings.canadian, canadianRate);
    quote.ApplyChange(kQuoteCurrencyChanged, area);
    RequireAgrees(quote, expected, settings.currencyFactor);
    settings.discount = kHighestDiscount - settings.discount;
    quote.ApplyChange(kQuoteDiscountChanged, area);
    quote.SetLabourHours(labourTenths);
    quote.ApplyChange(kQuoteLabourChanged, area);
    RequireAgrees(quote, expected, settings.currencyFactor);
}

} // namespace tarq::fuzz
