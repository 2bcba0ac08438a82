#pragma once

// The usage sweep behind the part-number dialog's "PROBE SCAN" code word: the usage search of
// every part with a bar code after the part shown, in parts-list order, up to the first that
// fails. One pass over the listing texts serves all the parts, yet the outcome is that of
// searching them one by one: the same part ends the sweep, with the same rows and message.

#include "catalogue/catalog.h"
#include "catalogue/part.h"
#include "lookup/htarq_lookup.h"

#include <string_view>

namespace tarq {

inline constexpr std::string_view kProbeScanCodeWord = "PROBE SCAN";

struct ProbeScanOutcome {
    // The part the sweep ended on: the first whose search failed, else the last searched;
    // null when no part was searched.
    const Part* part = nullptr;
    // Whether that part's search succeeded.
    bool found = true;
};

// Sweeps the parts after `shownPart` (from the start of the parts list when it is null). The
// usage session is left with the rows of the part the sweep ended on, and a failure's message
// is in the catalogue's diagnostic stream, exactly as after that part's own FindUsage.
ProbeScanOutcome ProbeScan(Catalog& catalog, const Part* shownPart, HTARQlookup& usageSession);

} // namespace tarq
