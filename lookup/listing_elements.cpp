/*
 * Works in two separate steps: FindListingElements scans a text for offsets and dates without
 * needing a Catalog, and ReadListingDescription later takes one of the afterDates offsets to read
 * that element's description. The second step points the catalogue's reader at a temporary
 * character source, so it changes reader state while it runs.
 */
#include "lookup/listing_elements.h"

#include "catalogue/scoped_reader_input.h"
#include "catalogue/text_char_source.h"
#include "lookup/text_search.h"

namespace tarq {
namespace {

constexpr std::string_view kListingStart = "<listing dates=";
constexpr std::string_view kDescriptionStart = " d=";
constexpr std::size_t npos = std::string_view::npos;

} // namespace

std::vector<ListingElement> FindListingElements(std::string_view text) {
    std::vector<ListingElement> elements;
    std::size_t from = 0;
    for (;;) {
        const std::size_t start = FindText(text, kListingStart, from);
        const std::size_t quote = start == npos ? npos : start + kListingStart.size();
        // A start tag cut off at the end of the text has no quote character to read, so the search
        // ends there.
        if (quote == npos || quote >= text.size())
            break;
        const std::size_t close = text.find(text[quote], quote + 1);
        if (close == npos)
            break;
        ListingElement element;
        element.start = start;
        element.afterDates = close + 1;
        element.dates.Parse(text.data() + quote + 1, text.data() + close);
        elements.push_back(element);
        from = close;
    }
    return elements;
}

void ReadListingDescription(Catalog& catalog, std::string_view text, std::size_t afterDates,
                            std::string& description) {
    const std::size_t blank = afterDates;
    const std::size_t quote = blank + kDescriptionStart.size();
    // The bound on afterDates comes first because the unsigned subtraction would otherwise wrap.
    // Five characters cover the three of the prefix, the opening quote and one more, which keeps
    // text[quote] in range.
    const bool described = blank <= text.size() && text.size() - blank >= 5 &&
                           text.compare(blank, kDescriptionStart.size(), kDescriptionStart) == 0 &&
                           (text[quote] == '"' || text[quote] == '\'');
    if (described) {
        catalog.SetQuote(text[quote]);
        TextCharSource value(text.substr(quote + 1));
        ScopedReaderInput input(catalog, value);
        catalog.BeginValue();
        catalog.ReadValue(description);
        return;
    }
    // Listings without a description read as "?????", through the same reader path.
    catalog.SetQuote('"');
    // Ends in the quote set just above, and is declared before the input so that it is destroyed
    // after it.
    TextCharSource fallback("?????\"");
    ScopedReaderInput input(catalog, fallback);
    catalog.BeginValue();
    catalog.ReadValue(description);
}

} // namespace tarq
