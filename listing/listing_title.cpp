/*
 * Builds the title in a single token block, whose font, leading and indent change as text is
 * appended, and hands it to the element only at the end.
 */
#include "listing/listing_title.h"

#include "page/page_units.h"
#include "page/token_text.h"

#include <string>

namespace tarq {
namespace {

constexpr int kMakeModelFont = 0;
constexpr int kDescriptionFont = 1;
constexpr std::int32_t kMakeModelLeading = Points(15);
constexpr std::int32_t kDescriptionLeading = Points(13);
constexpr std::int32_t kTitleWidth = Points(440);
// The em dash of the Windows code page.
constexpr std::string_view kEmDash = "\x97";
constexpr std::string_view kCrossReference = "(Also See ";

} // namespace

std::string_view WithoutCrossReference(std::string_view name) {
    const std::size_t open = name.find('(');
    if (open == std::string_view::npos || open < 2 || name[open - 1] != ' ')
        return name;
    // Only the first parenthesis counts: "A (B) (Also See C)" stays whole, while "Foo (Also See
    // Bar)" has open at 4 and keeps the 3 characters before the blank.
    if (!name.substr(open).starts_with(kCrossReference))
        return name;
    return name.substr(0, open - 1);
}

void BuildListingTitle(TextElement& title, std::string_view makeName, std::string_view modelName,
                       const ListingDates& dates, std::string_view description) {
    TokenText block(kMakeModelFont, kMakeModelLeading, kTitleWidth);
    block.AppendTokens(WithoutCrossReference(makeName));
    if (!modelName.empty()) {
        block.AppendTokens(" ");
        block.AppendChars(kEmDash);
        block.AppendTokens(" ");
        block.SetPosition(StyledText::kPositionSetIndent, 0, 0);
        block.AppendTokens(WithoutCrossReference(modelName));
        // Ends the model's indent before the description's line begins.
        block.SetIndent(0);
    }
    block.NewLine(1);
    block.SetLeading(kDescriptionLeading);
    block.SetFont(kDescriptionFont);

    if (dates.toYear != 0) {
        std::string years;
        dates.DisplayText(years);
        // The blanks go in before the indent is set, so the indent includes them and wrapped
        // description lines start under its first word, not under the gap.
        years += "   ";
        block.AppendChars(years);
        block.SetPosition(StyledText::kPositionSetIndent, 0, 0);
    }
    block.AppendListingText(description);
    title.SetText(block);
}

} // namespace tarq
