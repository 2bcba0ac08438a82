#pragma once

// The lint of one listing file: what the lookup, the composer and the usage search read in
// it (see source_lint.h).

#include "catalogue/catalog.h"
#include "cli/lint_report.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarq::cli {

// Lints the listing text of product group `productGroup` (0 ride control, 1 steering
// stabilizer, 2 lift support) into `report`, and adds the `mg` of every part element to
// `partNumbers`, for checks against the parts list. `catalog`, when not null, is the loaded
// catalogue, whose reader reads the listing descriptions as the lookup does.
void LintListingText(std::string_view text, int productGroup, Catalog* catalog, LintReport& report,
                     std::vector<std::string>& partNumbers);

} // namespace tarq::cli
