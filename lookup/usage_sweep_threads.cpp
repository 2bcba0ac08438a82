#include "lookup/usage_sweep_threads.h"

#include "catalogue/diagnostic_capture.h"
#include "catalogue/vehicle_index.h"
#include "catalogue/vehicle_tree_walk.h"
#include "lookup/part_element_lookup.h"
#include "lookup/part_number_table.h"
#include "lookup/usage_collector.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace tarq {
namespace {

// A model of the usage walk.
struct WalkedModel {
    int group;
    int make;
    int model;
};

// One part element of a model's text: the part (its index among the product group's parts)
// and where the element starts in the text.
struct Hit {
    std::uint32_t part;
    std::uint32_t position;
};

// What the search of one model's text found.
struct ModelHits {
    // The text, read once for every share.
    std::string text;
    // Grouped by share (shareStart[s] to shareStart[s + 1]), each share's in the order the
    // one-thread sweep meets them: by position, then by part.
    std::vector<Hit> hits;
    std::vector<std::size_t> shareStart;
    // Every tag of the text, when it has a hit.
    UsageTags::Positions tags;
    // The text could not be read: every search of the product group stops here.
    bool unreadable = false;
    std::string message;
};

// Models searched at a time: their texts are held until every share has read its hits in
// them. Enough that the threads meet rarely, few enough that the texts held stay small.
constexpr std::size_t kModelsPerWindow = 4096;
// Models per run of the hit search: enough that taking a run costs nothing beside searching
// it, few enough that the threads even out.
constexpr std::size_t kModelsPerRun = 16;

// The parts of one product group: their places in `usage` and the table of their numbers.
struct GroupParts {
    GroupParts(const std::vector<PartUsage>& usage, int productGroup) : usage_(usage) {
        std::vector<std::string_view> numbers;
        for (std::size_t i = 0; i < usage.size(); ++i) {
            if (UsageProductGroup(*usage[i].part) != productGroup)
                continue;
            owners.push_back(i);
            numbers.push_back(usage[i].part->MG);
        }
        byNumber = PartNumberTable(numbers);
    }

    const Part* part(std::size_t index) const { return usage_[owners[index]].part; }

    std::vector<std::size_t> owners; // part -> index in `usage`
    PartNumberTable byNumber;

private:
    const std::vector<PartUsage>& usage_;
};

std::vector<WalkedModel> WalkedModels(const Catalog& catalog, int productGroup) {
    std::vector<WalkedModel> models;
    ForEachUsageModel(catalog, productGroup, [&](int group, int make, int model) {
        models.push_back({group, make, model});
        return true;
    });
    return models;
}

// Reads one model's text and finds the hits of every part in it, grouped by share.
void FindHits(Catalog& reader, DiagnosticCapture& diagnostics, int productGroup,
              const WalkedModel& walked, PartElementLookup& partElements, std::size_t shares,
              ModelHits& found) {
    const int slot = ListingSlot(walked.model, productGroup);
    const std::string* text = reader.GetSectionText(slot);
    if (text == nullptr) {
        found.unreadable = true;
        found.message = diagnostics.Take();
        return;
    }
    found.text = *text;
    reader.ReleaseSectionText(slot);
    std::vector<Hit> hits;
    for (const PartElementHit& hit : partElements.Find(found.text)) {
        for (std::size_t part : hit.parts)
            hits.push_back(
                {static_cast<std::uint32_t>(part), static_cast<std::uint32_t>(hit.position)});
    }
    found.shareStart.assign(shares + 1, 0);
    for (const Hit& hit : hits)
        ++found.shareStart[hit.part % shares + 1];
    for (std::size_t share = 0; share < shares; ++share)
        found.shareStart[share + 1] += found.shareStart[share];
    found.hits.resize(hits.size());
    std::vector<std::size_t> next(found.shareStart.begin(), found.shareStart.end() - 1);
    for (const Hit& hit : hits)
        found.hits[next[hit.part % shares]++] = hit;
    // Searched once here rather than once by every share that reads hits in the text.
    if (!hits.empty())
        found.tags = UsageTags::FindAll(found.text);
}

// Drives the collectors of one share of the parts (every `shares`-th, from `share`) over the
// hits found, as the one-thread sweep drives them.
class ShareSweep {
public:
    ShareSweep(const Catalog& catalog, int flag, UsageSweepRows keep, const GroupParts& parts,
               std::size_t share, std::size_t shares)
        : catalog_(catalog), keep_(keep), parts_(parts), share_(share), shares_(shares) {
        for (std::size_t part = share; part < parts.owners.size(); part += shares)
            results_.push_back(PartUsage{parts.part(part), true, {}, {}});
        for (PartUsage& result : results_)
            collectors_.emplace_back(result.rows, messages_, flag,
                                     UsageNeedle(*result.part).size());
        touchedIn_.assign(collectors_.size(), -1);
    }

    // Moves the results of the share's parts to their places in `usage`.
    void Finish(std::vector<PartUsage>& usage) {
        for (std::size_t own = 0; own < results_.size(); ++own)
            usage[parts_.owners[share_ + own * shares_]] = std::move(results_[own]);
    }

    // False when the walk stops at this model.
    bool Model(const WalkedModel& walked, const ModelHits& found) {
        if (found.unreadable) {
            for (std::size_t own = 0; own < collectors_.size(); ++own)
                Fail(own, found.message);
            return false;
        }
        const std::size_t begin = found.shareStart[share_];
        const std::size_t end = found.shareStart[share_ + 1];
        if (begin == end)
            return true;
        const UsageModel described =
            DescribeUsageModel(catalog_, walked.group, walked.make, walked.model, found.text);
        described.tags.Bind(found.text, found.tags);
        touched_.clear();
        for (std::size_t k = begin; k < end; ++k) {
            const Hit& hit = found.hits[k];
            const std::size_t own = hit.part / shares_;
            if (collectors_[own].failed())
                continue;
            if (touchedIn_[own] != walked.model) {
                touchedIn_[own] = walked.model;
                touched_.push_back(own);
            }
            if (!collectors_[own].AddHit(described, hit.position))
                Fail(own, TakeDiagnostic(messages_));
        }
        for (std::size_t own : touched_) {
            if (!collectors_[own].failed() && !collectors_[own].EndModel())
                Fail(own, TakeDiagnostic(messages_));
            // A collector reads no row of a model it has finished.
            if (keep_ == UsageSweepRows::kDrop)
                results_[own].rows.clear();
        }
        return true;
    }

private:
    void Fail(std::size_t own, std::string message) {
        PartUsage& result = results_[own];
        if (!result.found)
            return;
        result.found = false;
        result.diagnostic = std::move(message);
    }

    const Catalog& catalog_;
    UsageSweepRows keep_;
    const GroupParts& parts_;
    std::size_t share_;
    std::size_t shares_;
    // The share's own results, side by side, so that threads never write next to each other.
    std::vector<PartUsage> results_;
    // The collectors write their one message here; it is read right after the call that
    // failed, so each message goes to its own part.
    std::ostringstream messages_;
    std::vector<UsageCollector> collectors_;
    // The collectors that met a hit in the current model, each once.
    std::vector<std::size_t> touched_;
    std::vector<int> touchedIn_;
};

} // namespace

void SweepProductGroupOnThreads(CatalogReaders& readers, int productGroup, UsageSweepRows keep,
                                std::vector<PartUsage>& usage) {
    const GroupParts parts(usage, productGroup);
    if (parts.owners.empty())
        return;
    const std::vector<WalkedModel> models = WalkedModels(readers[0], productGroup);
    const auto shares = static_cast<std::size_t>(readers.size());
    std::vector<std::unique_ptr<ShareSweep>> sweeps;
    for (std::size_t share = 0; share < shares; ++share)
        sweeps.push_back(std::make_unique<ShareSweep>(readers[0], ProductGroupFlag(productGroup),
                                                      keep, parts, share, shares));
    // Shares that met an unreadable text have stopped, as the walk stops there.
    std::vector<char> stopped(shares, 0);
    std::vector<ModelHits> window;
    for (std::size_t first = 0; first < models.size(); first += kModelsPerWindow) {
        const std::size_t count = std::min(kModelsPerWindow, models.size() - first);
        window.assign(count, ModelHits());
        const std::size_t runs = (count + kModelsPerRun - 1) / kModelsPerRun;
        readers.ForEachChunk(runs, [&](Catalog& reader, std::size_t run) {
            DiagnosticCapture diagnostics(reader.diagnostics());
            PartElementLookup partElements(parts.byNumber);
            const std::size_t end = std::min(count, (run + 1) * kModelsPerRun);
            for (std::size_t k = run * kModelsPerRun; k < end; ++k)
                FindHits(reader, diagnostics, productGroup, models[first + k], partElements, shares,
                         window[k]);
        });
        readers.ForEachReader([&](Catalog&, std::size_t share) {
            for (std::size_t k = 0; k < count && stopped[share] == 0; ++k)
                stopped[share] = sweeps[share]->Model(models[first + k], window[k]) ? 0 : 1;
        });
    }
    for (const std::unique_ptr<ShareSweep>& sweep : sweeps)
        sweep->Finish(usage);
}

} // namespace tarq
