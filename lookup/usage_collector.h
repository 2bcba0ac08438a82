#pragma once

// The per-hit work of the usage search for one part: turns each occurrence of the part's
// element in a model's listing text into an entry (position codes and years) and merges the
// entries of each listing and model. FindUsage drives one collector over its own search; a
// sweep over the whole catalogue can drive one collector per part from a single pass over the
// listing texts (see ForEachPartElement) and gets the same rows as FindUsage, provided every
// part sees its hits in the order of the usage walk and, within a text, in increasing order.
// The collectors of such a sweep share the model's UsageModel, and with it the tag positions
// found in its text, so that each text is searched for its tags once, not once per part; or
// the sweep reads each hit once (ReadUsageHit) and hands the same UsageHit to every collector
// of its number, in the order the hits would have come.

#include "catalogue/catalog.h"
#include "lookup/usage_hit.h"
#include "lookup/usage_rows.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

namespace tarq {

// The product group whose listing texts hold the part: 2 lift support for product-line
// category 11, 1 steering stabilizer for 12 and 13, 0 ride control for every other (and for a
// part without a product line).
int UsageProductGroup(const Part& part);

// The needle of the part's elements: "<p mg=\"" + MG + "\"".
std::string UsageNeedle(const Part& part);

// The UsageModel of a model of the usage walk, over its listing text.
UsageModel DescribeUsageModel(const Catalog& catalog, int group, int make, int model,
                              std::string_view text);

class UsageCollector {
public:
    // Appends to `rows`; `flag` is the part's product-group flag (usage_rows.h) and
    // `needleLength` the length of "<p mg=\"" + MG + "\"".
    UsageCollector(UsageRows& rows, std::ostream& diagnostics, int flag, std::size_t needleLength);

    // One occurrence of the part's element at `hit` in model.text. A hit in another model than
    // the previous one first finishes that model. False at the first fault, with one message
    // written; after that every call returns false and the rows stay as they were.
    bool AddHit(const UsageModel& model, std::size_t hit);
    // The same for a hit already read by ReadUsageHit (with this collector's product-group
    // flag) in the text of `vehicle`.
    bool AddHit(const UsageVehicle& vehicle, const UsageHit& read);
    // Finishes the current model (merges its entries) when it had hits. Call it after the
    // last hit of each model, or at least once after the last hit of all.
    bool EndModel();

    bool failed() const { return failed_; }

private:
    bool StartModel(const UsageVehicle& vehicle);
    bool AddRows(const UsageVehicle& vehicle, const UsageHit& read);
    bool Combine();

    UsageRows& rows_;
    std::ostream& diagnostics_;
    int flag_;
    std::size_t needleLength_;
    bool failed_ = false;

    int headingGroup_ = -1;
    int currentModel_ = -1;
    bool modelHasHits_ = false;
    std::size_t modelStart_ = 0;
    std::size_t listingStart_ = 0;
    std::int32_t listingElement_ = kNoListing; // "<listing " of the current listing
};

} // namespace tarq
