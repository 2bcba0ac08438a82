#pragma once

// The usage sweep of one product group on several threads, with the results of the one-thread
// sweep (see usage_sweep.h).

#include "catalogue/catalog_readers.h"
#include "lookup/usage_sweep.h"

#include <vector>

namespace tarq {

// The searches of the parts of `usage` on one thread per reader, product group by product
// group. For each group the threads first find the hits of every part, each in runs of the
// walk's models; then each thread drives the collectors of its share of the parts over those
// hits, model by model in the walk's order, so every part sees its hits as the one-thread
// sweep gives them and the texts are searched once, not once per share. A thread that would
// wait for the others does `side` work meanwhile (when given), and every thread goes on with
// it after the searches until none is left.
void SweepUsageOnThreads(CatalogReaders& readers, UsageSweepRows keep, const SideWork& side,
                         std::vector<PartUsage>& usage);

} // namespace tarq
