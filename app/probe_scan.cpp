#include "app/probe_scan.h"

#include "lookup/usage_sweep.h"

#include <vector>

namespace tarq {

ProbeScanOutcome ProbeScan(Catalog& catalog, const Part* shownPart, HTARQlookup& usageSession) {
    const PartsList& parts = catalog.partsList();
    auto first = parts.begin();
    if (shownPart != nullptr) {
        first = parts.Find(*shownPart);
        if (first != parts.end())
            ++first;
    }
    std::vector<const Part*> candidates;
    for (auto part = first; part != parts.end(); ++part) {
        if (!part->BC.empty())
            candidates.push_back(&*part);
    }
    if (candidates.empty())
        return {};

    const std::vector<PartUsage> usage = SweepUsage(catalog, candidates);
    const PartUsage* ended = &usage.back();
    for (const PartUsage& searched : usage) {
        if (!searched.found) {
            ended = &searched;
            break;
        }
    }
    // The sweep kept its messages to itself; the part's own search leaves the session and the
    // diagnostic stream as searching the parts one by one would have.
    return {ended->part, usageSession.FindUsage(*ended->part)};
}

} // namespace tarq
