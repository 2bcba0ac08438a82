#include "lookup/usage_sweep_threads.h"

#include "catalogue/diagnostic_capture.h"
#include "catalogue/vehicle_index.h"
#include "catalogue/vehicle_tree_walk.h"
#include "lookup/part_element_lookup.h"
#include "lookup/part_number_table.h"
#include "lookup/usage_collector.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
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

// One part element of a model's text: the part (its place among the parts of its share) and
// where the element starts in the text.
struct Hit {
    std::uint32_t own;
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

// Models searched at a time. The threads find the hits of one window while they drive the
// collectors over the window before, so two windows are held at once: few enough models that
// both windows' texts stay in the shared cache for the collectors that read them again, and
// that a thread late at a meeting holds the others' collectors back only briefly; enough that
// the threads meet rarely.
constexpr std::size_t kModelsPerWindow = 512;
// Models per run of the hit search: enough that taking a run costs nothing beside searching
// it, few enough that the threads even out at the end of each window.
constexpr std::size_t kModelsPerRun = 8;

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

// Reads one model's text and finds the hits of every part in it, grouped by share. `found`
// may hold another model's hits, whose room is used again.
void FindHits(Catalog& reader, DiagnosticCapture& diagnostics, int productGroup,
              const WalkedModel& walked, PartElementLookup& partElements, std::size_t shares,
              ModelHits& found) {
    found.hits.clear();
    found.shareStart.assign(shares + 1, 0);
    found.tags.listings.clear();
    found.tags.applications.clear();
    const int slot = ListingSlot(walked.model, productGroup);
    const std::string* text = reader.GetSectionText(slot);
    found.unreadable = text == nullptr;
    if (found.unreadable) {
        found.message = diagnostics.Take();
        return;
    }
    found.text = *text;
    reader.ReleaseSectionText(slot);
    const std::vector<PartElementHit>& elements = partElements.Find(found.text);
    // A counting sort by share that keeps the order of each share's hits: each share's end
    // first, then the hits placed from the last, so that every share's start is left behind.
    std::size_t total = 0;
    for (const PartElementHit& element : elements) {
        for (std::size_t part : element.parts)
            ++found.shareStart[part % shares];
        total += element.parts.size();
    }
    if (total == 0)
        return;
    for (std::size_t share = 1; share < shares; ++share)
        found.shareStart[share] += found.shareStart[share - 1];
    found.shareStart[shares] = total;
    found.hits.resize(total);
    for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
        for (auto part = element->parts.rbegin(); part != element->parts.rend(); ++part)
            found.hits[--found.shareStart[*part % shares]] = {
                static_cast<std::uint32_t>(*part / shares),
                static_cast<std::uint32_t>(element->position)};
    }
    // Searched once here rather than once by every share that reads hits in the text.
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
            const std::size_t own = hit.own;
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

// Where the threads meet: each arrives at every meeting in turn and leaves once all have
// arrived. A thread that waits does side work meanwhile, and sleeps only when none is left.
class Meetings {
public:
    Meetings(std::size_t threads, const SideWork& side)
        : threads_(static_cast<std::uint32_t>(threads)), side_(side) {}

    // Arrives at the thread's next meeting; `passed` counts the meetings it has left.
    void Meet(Catalog& reader, std::uint32_t& passed) {
        const std::uint32_t everyone = ++passed * threads_;
        std::uint32_t arrived = arrivals_.fetch_add(1) + 1;
        if (arrived == everyone) {
            arrivals_.notify_all();
            return;
        }
        while (arrived < everyone) {
            if (!Side(reader))
                arrivals_.wait(arrived);
            arrived = arrivals_.load();
        }
    }

    // Side work until none is left.
    void Drain(Catalog& reader) {
        while (Side(reader)) {
        }
    }

private:
    bool Side(Catalog& reader) { return side_ && side_(reader); }

    const std::uint32_t threads_;
    const SideWork& side_;
    // Arrivals at every meeting so far: all threads have left meeting m once it is m times
    // the threads.
    std::atomic<std::uint32_t> arrivals_{0};
};

// The first exception a thread met. Every thread goes on to the end, meeting the others, but
// does no more work once one has failed, so none waits for a thread that has left.
class FirstFailure {
public:
    template <typename Work> void Run(Work&& work) {
        if (failed_)
            return;
        try {
            work();
        } catch (...) {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!failure_)
                failure_ = std::current_exception();
            failed_ = true;
        }
    }

    void Rethrow() const {
        if (failure_)
            std::rethrow_exception(failure_);
    }

private:
    std::atomic<bool> failed_{false};
    std::mutex mutex_;
    std::exception_ptr failure_;
};

// The sweep of one product group's walk, window by window: step `s` has every thread drive
// its share's collectors over window `s - 1`, then take runs of window `s` to search until
// none is left, and meet the others. The collectors' work is fixed per share and the
// search's is taken as it comes, so a thread that is slow with its share takes fewer runs.
class GroupSweep {
public:
    GroupSweep(int productGroup, UsageSweepRows keep, std::size_t shares)
        : productGroup_(productGroup), keep_(keep), shares_(shares), sweeps_(shares) {}

    // The group's parts and models, found by one thread before the others read them.
    void Prepare(const Catalog& reader, const std::vector<PartUsage>& usage) {
        parts_ = std::make_unique<GroupParts>(usage, productGroup_);
        models_ = WalkedModels(reader, productGroup_);
        windows_ = (models_.size() + kModelsPerWindow - 1) / kModelsPerWindow;
        runsTaken_ = std::vector<std::atomic<std::size_t>>(windows_);
        for (std::vector<ModelHits>& window : held_)
            window.resize(std::min(kModelsPerWindow, models_.size()));
    }

    // False when the group has no part to search (or was not prepared).
    bool HasParts() const { return parts_ != nullptr && !parts_->owners.empty(); }

    // One thread's part of the sweep, with its reader and its share of the parts, whose
    // results it moves to their places in `usage` at the end.
    void Run(Catalog& reader, std::size_t share, Meetings& meetings, std::uint32_t& passed,
             FirstFailure& failure, std::vector<PartUsage>& usage) {
        failure.Run([&] {
            sweeps_[share] = std::make_unique<ShareSweep>(reader, ProductGroupFlag(productGroup_),
                                                          keep_, *parts_, share, shares_);
        });
        PartElementLookup partElements(parts_->byNumber);
        bool stopped = false;
        for (std::size_t step = 0; step <= windows_; ++step) {
            failure.Run([&] {
                if (step > 0 && !stopped)
                    stopped = !DriveShare(share, step - 1);
                if (step < windows_)
                    SearchRuns(reader, partElements, step);
            });
            meetings.Meet(reader, passed);
        }
        // The collectors go on the thread that made them.
        failure.Run([&] {
            sweeps_[share]->Finish(usage);
            sweeps_[share].reset();
        });
    }

    // Frees what the threads shared, once none of them reads it any more.
    void Release() {
        parts_.reset();
        models_ = {};
        runsTaken_ = std::vector<std::atomic<std::size_t>>();
        for (std::vector<ModelHits>& window : held_)
            window = {};
    }

private:
    std::vector<ModelHits>& Window(std::size_t window) { return held_[window % 2]; }

    std::size_t WindowSize(std::size_t window) const {
        return std::min(kModelsPerWindow, models_.size() - window * kModelsPerWindow);
    }

    // False when the walk stops in the window.
    bool DriveShare(std::size_t share, std::size_t window) {
        const std::vector<ModelHits>& found = Window(window);
        const WalkedModel* walked = models_.data() + window * kModelsPerWindow;
        for (std::size_t k = 0; k < WindowSize(window); ++k) {
            if (!sweeps_[share]->Model(walked[k], found[k]))
                return false;
        }
        return true;
    }

    void SearchRuns(Catalog& reader, PartElementLookup& partElements, std::size_t window) {
        std::vector<ModelHits>& found = Window(window);
        const std::size_t count = WindowSize(window);
        const WalkedModel* walked = models_.data() + window * kModelsPerWindow;
        const std::size_t runs = (count + kModelsPerRun - 1) / kModelsPerRun;
        for (std::size_t run = runsTaken_[window]++; run < runs; run = runsTaken_[window]++) {
            DiagnosticCapture diagnostics(reader.diagnostics());
            const std::size_t end = std::min(count, (run + 1) * kModelsPerRun);
            for (std::size_t k = run * kModelsPerRun; k < end; ++k)
                FindHits(reader, diagnostics, productGroup_, walked[k], partElements, shares_,
                         found[k]);
        }
    }

    const int productGroup_;
    const UsageSweepRows keep_;
    const std::size_t shares_;
    std::unique_ptr<GroupParts> parts_;
    std::vector<WalkedModel> models_;
    std::size_t windows_ = 0;
    // The runs of each window taken so far.
    std::vector<std::atomic<std::size_t>> runsTaken_;
    // The two windows held: the one searched and the one before it, which the collectors read.
    std::vector<ModelHits> held_[2];
    std::vector<std::unique_ptr<ShareSweep>> sweeps_;
};

} // namespace

void SweepUsageOnThreads(CatalogReaders& readers, UsageSweepRows keep, const SideWork& side,
                         std::vector<PartUsage>& usage) {
    const auto threads = static_cast<std::size_t>(readers.size());
    std::vector<std::unique_ptr<GroupSweep>> groups;
    for (int productGroup = kRideControl; productGroup <= kLiftSupport; ++productGroup)
        groups.push_back(std::make_unique<GroupSweep>(productGroup, keep, threads));
    Meetings meetings(threads, side);
    FirstFailure failure;
    readers.ForEachReader([&](Catalog& reader, std::size_t thread) {
        std::uint32_t passed = 0;
        // Each group is prepared by a thread of its own while the others take up side work.
        for (std::size_t group = thread; group < groups.size(); group += threads)
            failure.Run([&] { groups[group]->Prepare(reader, usage); });
        meetings.Meet(reader, passed);
        for (const std::unique_ptr<GroupSweep>& group : groups) {
            if (group->HasParts())
                group->Run(reader, thread, meetings, passed, failure, usage);
        }
        // Once every thread is done with the groups, one frees them while the others go on
        // with side work.
        meetings.Meet(reader, passed);
        if (thread == 0) {
            for (const std::unique_ptr<GroupSweep>& group : groups)
                group->Release();
        }
        meetings.Drain(reader);
    });
    failure.Rethrow();
}

} // namespace tarq
