#pragma once

// The quote of `tarq show`, beside the listing: as the JSON member "quote" and as text lines.
//
// JSON: {"currency": "US" or "Canadian",
//        "header": [title, "prices effective DATE", column headings joined by blanks]
//                  (lines the header does not have left out; empty until the first line),
//        "lines": [{"part", "picked", "manual", "quantity" (as shown: 0 when negative),
//                   "unit", "extended" (cents), "description", "text" (the laid-out line)}],
//        "totals": [{"label", "amount" (cents, as printed), "canadian"}],
//        "rect": [l, t, r, b]}   (the quote on the page, in page units; all 0 while empty)
// Texts are UTF-8.

#include "listing/listing_presentation.h"
#include "page/quote_settings.h"

#include <nlohmann/json.hpp>
#include <string>

namespace tarq::cli {

nlohmann::ordered_json QuoteJson(const ListingPresentation& page, const QuoteSettings& settings);

// "quote:" and the header, line and totals texts as they read, one per line; nothing while the
// quote holds no line.
std::string QuoteText(const ListingPresentation& page);

} // namespace tarq::cli
