#pragma once

// The title block of a listing page: the make and model, then on a second line the model
// years and the listing's description.

#include "catalogue/listing_dates.h"
#include "page/text_element.h"

#include <string_view>

namespace tarq {

// `name` without a trailing cross-reference to other makes: when the text from its first "("
// starts with "(Also See ", and a blank with at least one character before it precedes that
// "(", only the text before the blank; otherwise the whole name.
std::string_view WithoutCrossReference(std::string_view name);

// Lays out the title into `title`: the make (bold 12 pt, 15 pt leading, wrapping at 440 pt),
// an em dash and the model, whose continuation lines start under the model; then in 10 pt
// the dates (when `dates` has any) followed by the description, whose continuation lines start
// under the description. `makeName` and `modelName` are plain catalogue text (inline markers
// already replaced); `description` is the listing's description as written, with its "+"
// separators and inline tokens.
void BuildListingTitle(TextElement& title, std::string_view makeName, std::string_view modelName,
                       const ListingDates& dates, std::string_view description);

} // namespace tarq
