#pragma once

// The lint of one listing file: what the lookup, the composer and the usage search read in
// it (see source_lint.h).

#include "catalogue/catalog.h"
#include "cli/lint_report.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarq::cli {

// A part element of a listing file, for checks against the parts list.
struct ListedPart {
    std::string number;
    std::size_t offset = 0; // where its mg= starts in the listing text
};

// Lints the listing text of product group `productGroup` (0 ride control, 1 steering
// stabilizer, 2 lift support) into `report`, and adds every part element naming an `mg` to
// `parts`. `catalog`, when not null, is the loaded catalogue, whose reader reads the listing
// descriptions as the lookup does.
void LintListingText(std::string_view text, int productGroup, Catalog* catalog, LintReport& report,
                     std::vector<ListedPart>& parts);

} // namespace tarq::cli
