// Loads fuzzed bytes as a catalogue and runs the whole-catalogue usage sweep against each
// part's own search: for every part, the sweep must give exactly the rows, result and message
// that FindUsage gives, both for the parts with a bar code and for every part asked by name.
#include "catalogue/catalog.h"
#include "fuzz/support/fuzzed_catalogue.h"
#include "fuzz/support/require.h"
#include "lookup/htarq_lookup.h"
#include "lookup/usage_sweep.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace tarq;
using fuzz::Require;

void RequireSameAsSearch(Catalog& catalog, std::ostringstream& diagnostics,
                         const PartUsage& swept) {
    diagnostics.str("");
    HTARQlookup usage(catalog);
    const bool found = usage.FindUsage(*swept.part);
    std::string message = diagnostics.str();
    if (!message.empty() && message.back() == '\n')
        message.pop_back();
    Require(swept.found == found && swept.diagnostic == message);
    Require(swept.rows == usage.listings());
}

void RequireAgrees(Catalog& catalog, std::ostringstream& diagnostics,
                   const std::vector<PartUsage>& swept, std::size_t expectedCount) {
    Require(swept.size() == expectedCount);
    for (const PartUsage& usage : swept)
        RequireSameAsSearch(catalog, diagnostics, usage);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzedCatalogue file(data, size);
    Catalog& catalog = file.catalog;
    std::ostringstream& diagnostics = file.diagnostics;
    if (!catalog.Load())
        return 0;

    std::vector<const Part*> everyPart;
    std::size_t withBarCode = 0;
    for (const Part& part : catalog.partsList()) {
        everyPart.push_back(&part);
        withBarCode += part.BC.empty() ? 0 : 1;
    }
    diagnostics.str("");
    const std::vector<PartUsage> swept = SweepUsage(catalog);
    RequireAgrees(catalog, diagnostics, swept, withBarCode);
    for (const PartUsage& usage : swept)
        Require(!usage.part->BC.empty());
    const std::vector<PartUsage> asked = SweepUsage(catalog, everyPart);
    RequireAgrees(catalog, diagnostics, asked, everyPart.size());
    for (std::size_t index = 0; index < asked.size(); ++index)
        Require(asked[index].part == everyPart[index]);
    return 0;
}
