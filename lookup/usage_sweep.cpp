#include "lookup/usage_sweep.h"

#include "catalogue/diagnostic_capture.h"
#include "catalogue/vehicle_index.h"
#include "catalogue/vehicle_tree_walk.h"
#include "lookup/part_element_lookup.h"
#include "lookup/part_number_table.h"
#include "lookup/usage_collector.h"
#include "lookup/usage_hit_window.h"
#include "lookup/usage_sweep_threads.h"

#include <cstdint>
#include <span>
#include <sstream>
#include <string_view>
#include <utility>

namespace tarq {
namespace {

// The parts of `usage` whose listing texts are those of one product group, each driven by its
// own collector from one pass over those texts. Each part element is read once, with its text
// at hand; the hits of a run of texts (`hitsPerWindow` of them or a few more, a text's hits
// kept together) are then handed to the collectors part by part.
void SweepProductGroup(Catalog& catalog, int productGroup, UsageSweepRows keep,
                       std::size_t hitsPerWindow, std::vector<PartUsage>& usage,
                       DiagnosticCapture& diagnostics) {
    // The collectors write their one message to this stream; it is read right after the call
    // that failed, so each message goes to its own part.
    std::ostringstream messages;
    const int flag = ProductGroupFlag(productGroup);
    std::vector<UsageCollector> collectors;
    std::vector<std::size_t> owners;       // collector -> index in `usage`
    std::vector<std::string_view> numbers; // collector -> its part's number
    for (std::size_t i = 0; i < usage.size(); ++i) {
        const Part& part = *usage[i].part;
        if (UsageProductGroup(part) != productGroup)
            continue;
        numbers.push_back(part.MG);
        collectors.emplace_back(usage[i].rows, messages, flag, UsageNeedle(part).size());
        owners.push_back(i);
    }
    if (collectors.empty())
        return;
    const PartNumberTable byNumber(numbers);
    PartElementLookup partElements(byNumber);

    auto fail = [&](std::size_t collector, std::string message) {
        PartUsage& result = usage[owners[collector]];
        if (!result.found)
            return;
        result.found = false;
        result.diagnostic = std::move(message);
    };

    UsageHitWindow window(collectors.size());
    // One collector's hits in one model's text.
    const auto drive = [&](std::size_t c, const UsageVehicle& vehicle,
                           std::span<const std::uint32_t> hits) {
        UsageCollector& collector = collectors[c];
        if (collector.failed())
            return;
        for (const std::uint32_t hit : hits) {
            if (!collector.AddHit(vehicle, window.hit(hit))) {
                fail(c, TakeDiagnostic(messages));
                break;
            }
        }
        if (!collector.failed() && !collector.EndModel())
            fail(c, TakeDiagnostic(messages));
        // A collector reads no row of a model it has finished.
        if (keep == UsageSweepRows::kDrop)
            usage[owners[c]].rows.clear();
    };

    bool unreadable = false;
    std::string unreadableMessage;
    ForEachUsageModel(catalog, productGroup, [&](int group, int make, int model) {
        const int slot = ListingSlot(model, productGroup);
        const std::string* text = catalog.GetSectionText(slot);
        if (text == nullptr) {
            unreadable = true;
            unreadableMessage = diagnostics.Take();
            return false;
        }
        const UsageModel described = DescribeUsageModel(catalog, group, make, model, *text);
        window.AddText(described);
        const std::vector<PartElementHit>& hits = partElements.Find(*text);
        described.tags.Bind(*text, partElements.tags());
        for (const PartElementHit& hit : hits)
            window.AddHit(ReadUsageHit(described, hit.position, hit.afterNumber, flag), hit.parts);
        catalog.ReleaseSectionText(slot);
        if (window.hits() >= hitsPerWindow)
            window.Drain(drive);
        return true;
    });
    window.Drain(drive);
    // Every search of this product group stops at an unreadable text, as FindUsage would.
    if (unreadable) {
        for (std::size_t c = 0; c < collectors.size(); ++c)
            fail(c, unreadableMessage);
    }
}

// The parts with a bar code, in parts-list order; a part without one is in no numerical
// listing.
std::vector<const Part*> PartsWithBarCode(const Catalog& catalog) {
    std::vector<const Part*> withBarCode;
    for (const Part& part : catalog.partsList()) {
        if (!part.BC.empty())
            withBarCode.push_back(&part);
    }
    return withBarCode;
}

} // namespace

std::vector<PartUsage> SweepUsage(Catalog& catalog, const std::vector<const Part*>& parts,
                                  UsageSweepRows rows, std::size_t hitsPerWindow) {
    std::vector<PartUsage> usage;
    usage.reserve(parts.size());
    for (const Part* part : parts)
        usage.push_back(PartUsage{part, true, {}, {}});
    DiagnosticCapture diagnostics(catalog.diagnostics());
    for (int productGroup = kRideControl; productGroup <= kLiftSupport; ++productGroup)
        SweepProductGroup(catalog, productGroup, rows, hitsPerWindow, usage, diagnostics);
    return usage;
}

std::vector<PartUsage> SweepUsage(Catalog& catalog, UsageSweepRows rows) {
    return SweepUsage(catalog, PartsWithBarCode(catalog), rows);
}

std::vector<PartUsage> SweepUsage(CatalogReaders& readers, const std::vector<const Part*>& parts,
                                  UsageSweepRows rows, const SideWork& side) {
    if (readers.size() == 1) {
        std::vector<PartUsage> usage = SweepUsage(readers[0], parts, rows);
        while (side && side(readers[0])) {
        }
        return usage;
    }
    std::vector<PartUsage> usage;
    usage.reserve(parts.size());
    for (const Part* part : parts)
        usage.push_back(PartUsage{part, true, {}, {}});
    SweepUsageOnThreads(readers, rows, side, usage);
    return usage;
}

std::vector<PartUsage> SweepUsage(CatalogReaders& readers, UsageSweepRows rows,
                                  const SideWork& side) {
    return SweepUsage(readers, PartsWithBarCode(readers[0]), rows, side);
}

std::string UsageFailureLine(const PartUsage& usage) {
    return "part " + usage.part->MG + ": " + usage.diagnostic;
}

std::size_t FailedSearches(const std::vector<PartUsage>& usage) {
    std::size_t failed = 0;
    for (const PartUsage& part : usage)
        failed += part.found ? 0 : 1;
    return failed;
}

} // namespace tarq
