#pragma once

// The usage search of many parts at once over the whole catalogue, as `tarq check` runs it for
// every part with a bar code: each part gets exactly the rows, result and message its own
// FindUsage would give. One pass over the listing texts of each product group serves all its
// parts, so the cost grows with the text, not with parts × text.

#include "catalogue/catalog.h"
#include "catalogue/catalog_readers.h"
#include "catalogue/part.h"
#include "lookup/usage_rows.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tarq {

// The usage search of one part, as FindUsage gives it.
struct PartUsage {
    const Part* part = nullptr;
    bool found = true;      // false: the search stopped at a fault
    std::string diagnostic; // the fault's message without its line end
    UsageRows rows;
};

// What a sweep keeps of each search: every row, or only whether it was found and why not (the
// rows of each model are dropped once the model is merged, so a caller that reports failures
// alone does not hold the rows of every part at once; the results are the same).
enum class UsageSweepRows { kKeep, kDrop };

// Part elements whose hits a one-reader sweep holds at a time before handing them to the
// parts (a text's hits are held whole, so a window may hold a few more): enough that each
// part has several hits in a window, few enough that the window (about 40 bytes a hit) stays
// small beside the catalogue.
inline constexpr std::size_t kUsageHitsPerWindow = std::size_t{1} << 18;

// The usage search of each of `parts` (parts of `catalog`), in the order given. The results
// do not depend on `hitsPerWindow`.
std::vector<PartUsage> SweepUsage(Catalog& catalog, const std::vector<const Part*>& parts,
                                  UsageSweepRows rows = UsageSweepRows::kKeep,
                                  std::size_t hitsPerWindow = kUsageHitsPerWindow);

// The usage search of every part with a bar code, in parts-list order; a part without one is
// in no numerical listing.
std::vector<PartUsage> SweepUsage(Catalog& catalog, UsageSweepRows rows = UsageSweepRows::kKeep);

// The same searches over the readers of one catalogue, one thread per reader, each searching
// its share of the parts; the results are the one-reader results, in the same order. A thread
// that would wait for the others does `side` work meanwhile, and every thread goes on with it
// once the searches are done, until none is left (on one reader, after the searches).
std::vector<PartUsage> SweepUsage(CatalogReaders& readers, const std::vector<const Part*>& parts,
                                  UsageSweepRows rows = UsageSweepRows::kKeep,
                                  const SideWork& side = {});
std::vector<PartUsage> SweepUsage(CatalogReaders& readers,
                                  UsageSweepRows rows = UsageSweepRows::kKeep,
                                  const SideWork& side = {});

// "part <MG>: <diagnostic>" for a part whose search failed, in catalogue text.
std::string UsageFailureLine(const PartUsage& usage);

// The number of parts whose search failed.
std::size_t FailedSearches(const std::vector<PartUsage>& usage);

} // namespace tarq
