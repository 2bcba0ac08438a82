/*
 * Gives the quote of a listing page as JSON or as indented text. The JSON takes its values from
 * the quote's lines, totals and header fields, while the text is read back from the laid-out runs.
 * For a quote without lines the JSON keeps all its members, with empty arrays, but the text is an
 * empty string.
 */
#include "cli/quote_format.h"

#include "cli/show_format.h"
#include "platform/windows1252.h"

#include <sstream>
#include <vector>

namespace tarq::cli {
namespace {

// A laid-out quote line's characters in UTF-8, its baselines joined with one blank, as the
// title lines are given.
std::string LineText(const TextElement& element) {
    std::string text;
    for (const std::string& line : RunTextLines(element.Text())) {
        // The blank goes in only once there is text, so empty baselines at the start add none.
        if (!text.empty())
            text += ' ';
        text += Windows1252ToUtf8(line);
    }
    return text;
}

// Absent lines are skipped, not left as empty strings, so positions shift: without a title, the
// effective date line comes first.
nlohmann::ordered_json HeaderJson(const QuoteHeaderLines& header) {
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    if (!header.title.empty())
        lines.push_back(Windows1252ToUtf8(header.title));
    if (!header.pricesEffective.empty())
        lines.push_back(Windows1252ToUtf8(header.pricesEffective));
    std::string headings;
    // Headings "A" and "B" give "A B"; the joined string is converted once, below.
    for (const std::string& heading : header.headings)
        headings += (headings.empty() ? "" : " ") + heading;
    if (!headings.empty())
        lines.push_back(Windows1252ToUtf8(headings));
    return lines;
}

} // namespace

nlohmann::ordered_json QuoteJson(const ListingPresentation& page, const QuoteSettings& settings) {
    const Quote& quote = page.quote();
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const auto& [part, line] : quote.GetLines()) {
        lines.push_back({
            {"part", Windows1252ToUtf8(part->MG)},
            {"picked", line.Picked()},
            {"manual", line.Manual()},
            {"quantity", line.Quantity()},
            {"unit", line.UnitPrice()},
            {"extended", line.Extended()},
            {"description", Windows1252ToUtf8(line.Description())},
            {"text", LineText(line)},
        });
    }
    nlohmann::ordered_json totals = nlohmann::ordered_json::array();
    // Totals and the header lines are asked for only when the quote holds a line.
    if (!quote.IsEmpty()) {
        for (const QuoteTotal& total : quote.Totals())
            totals.push_back({{"label", Windows1252ToUtf8(total.label)},
                              {"amount", total.amount},
                              {"canadian", total.canadian}});
    }
    // The extent is moved by the quote's position to give its place on the page.
    const PageRect rect =
        quote.IsEmpty() ? PageRect{} : Offset(quote.Extent(), page.QuotePosition());
    // The ordered type keeps the members as written here. The inner lists of "rect" begin with a
    // number, not a string key, so they become an array.
    return {
        {"currency", settings.canadian ? "Canadian" : "US"},
        {"header",
         quote.IsEmpty() ? nlohmann::ordered_json::array() : HeaderJson(quote.HeaderLines())},
        {"lines", lines},
        {"totals", totals},
        {"rect", {rect.left, rect.top, rect.right, rect.bottom}},
    };
}

std::string QuoteText(const ListingPresentation& page) {
    const Quote& quote = page.quote();
    if (quote.IsEmpty())
        return {};
    // Header and totals may each give several rows, so they are split into lines first; each quote
    // line is added as one string.
    std::ostringstream out;
    out << "quote:\n";
    for (const std::string& line : ReadableRunLines(ReadLaidRuns(quote.Header().Text())))
        out << "  " << line << "\n";
    for (const auto& [part, line] : quote.GetLines())
        out << "  " << ReadableString(line.Text()) << "\n";
    for (const std::string& line : ReadableRunLines(ReadLaidRuns(quote.TotalsText().Text())))
        out << "  " << line << "\n";
    return out.str();
}

} // namespace tarq::cli
