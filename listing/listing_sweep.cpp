#include "listing/listing_sweep.h"

#include "catalogue/catalog_readers.h"
#include "catalogue/diagnostic_capture.h"
#include "catalogue/vehicle_index.h"
#include "catalogue/vehicle_tree_walk.h"
#include "listing/category_heading_cache.h"
#include "listing/chosen_listing.h"
#include "listing/listing_composer.h"
#include "listing/listing_title.h"
#include "lookup/listing_elements.h"
#include "page/art_reader.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <sstream>
#include <string_view>

namespace tarq {
namespace {

// A vehicle index name as `tarq list` shows it: inline markers replaced.
std::string ShownName(Catalog& catalog, int index) {
    return std::string(catalog.PlainText(NameOf(catalog, index)));
}

// The description of a listing element as written, read as the lookup reads it; the reader's
// quote character is kept, since the sweep goes on composing with the same reader.
std::string WrittenDescription(Catalog& catalog, std::string_view text,
                               const ListingElement& element) {
    const char quote = catalog.SetQuote('"');
    std::string description;
    ReadListingDescription(catalog, text, element.afterDates, description);
    catalog.SetQuote(quote);
    return description;
}

// The description in display form, as `tarq list` shows it.
std::string ShownDescription(Catalog& catalog, std::string_view text,
                             const ListingElement& element) {
    return std::string(catalog.ExpandPlusSeparators(WrittenDescription(catalog, text, element)));
}

// A listing text the walk reaches: the model's text of one product group.
struct ListingTextTask {
    int group;
    int make;
    int model;
    int productGroup;
};

// Every listing text in vehicle-index order.
class ListingTextTasks {
public:
    TreeStep ListingText(int group, int make, int model, int productGroup) {
        tasks.push_back({group, make, model, productGroup});
        return TreeStep::kEnter;
    }

    std::vector<ListingTextTask> tasks;
};

// Composes listing texts with one reader and records the listings that fail.
class ListingSweep {
public:
    ListingSweep(Catalog& catalog, const ListingTemplates& templates)
        : catalog_(catalog), templates_(templates), diagnostics_(catalog.diagnostics()) {}

    void Compose(const ListingTextTask& task) {
        // A failure reports what its own listing text wrote, nothing left from one before.
        diagnostics_.Take();
        const int slot = ListingSlot(task.model, task.productGroup);
        const std::string* text = catalog_.GetSectionText(slot);
        if (text == nullptr) {
            ++result_.listings;
            Fail(task, "", "", diagnostics_.Take());
            return;
        }
        for (const ListingElement& element : FindListingElements(*text)) {
            ++result_.listings;
            ListingComposer composer(&templates_.For(task.productGroup));
            // The title is measured with the rows, so it is laid out as the listing page has it.
            BuildListingTitle(composer.title(), ShownName(catalog_, task.make),
                              ShownName(catalog_, task.model), element.dates,
                              WrittenDescription(catalog_, *text, element));
            composer.SetProductGroup(task.productGroup);
            if (ComposeListingAt(catalog_, *text, element.start, composer))
                continue;
            const std::string diagnostic = diagnostics_.Take();
            std::string dates;
            element.dates.DisplayText(dates);
            Fail(task, dates, ShownDescription(catalog_, *text, element), diagnostic);
        }
        catalog_.ReleaseSectionText(slot);
    }

    ListingSweepResult Take() { return std::move(result_); }

private:
    void Fail(const ListingTextTask& task, const std::string& dates, const std::string& description,
              const std::string& diagnostic) {
        result_.failures.push_back(ShownName(catalog_, task.group) + " | " +
                                   ShownName(catalog_, task.make) + " | " +
                                   ShownName(catalog_, task.model) + " | " +
                                   std::string(ProductGroupName(task.productGroup)) + " | " +
                                   dates + " | " + description + ": " + diagnostic);
    }

    Catalog& catalog_;
    const ListingTemplates& templates_;
    DiagnosticCapture diagnostics_;
    ListingSweepResult result_;
};

// Listing texts per chunk of work: small enough that threads even out, and that a thread
// that composes a chunk while it waits for the usage sweep's other threads is back soon; large
// enough that taking a chunk costs nothing beside composing it.
constexpr std::size_t kTasksPerChunk = 8;

// Every listing text of the catalogue in chunks that threads take as they come, each with its
// own reader; the failures are merged in walk order at the end.
class ListingChunks {
public:
    ListingChunks(CatalogReaders& readers, const ListingTemplates& templates)
        : templates_(templates) {
        ListingTextTasks walk;
        WalkVehicleTree(readers[0], walk);
        tasks_ = std::move(walk.tasks);
        results_.resize((tasks_.size() + kTasksPerChunk - 1) / kTasksPerChunk);
        if (readers.size() > 1)
            LayOutSharedHeadings();
    }

    // Composes the next chunk not taken yet; false when none is left, or once a chunk has
    // thrown (Take throws it).
    bool ComposeNext(Catalog& reader) {
        if (failed_)
            return false;
        const std::size_t chunk = next_++;
        if (chunk >= results_.size())
            return false;
        try {
            ListingSweep sweep(reader, templates_);
            const std::size_t end = std::min(tasks_.size(), (chunk + 1) * kTasksPerChunk);
            for (std::size_t k = chunk * kTasksPerChunk; k < end; ++k)
                sweep.Compose(tasks_[k]);
            results_[chunk] = sweep.Take();
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureMutex_);
            if (!failure_)
                failure_ = std::current_exception();
            failed_ = true;
            return false;
        }
        return true;
    }

    // The failures of every chunk in walk order, once every chunk is composed.
    ListingSweepResult Take() {
        if (failure_)
            std::rethrow_exception(failure_);
        ListingSweepResult merged;
        for (ListingSweepResult& result : results_) {
            merged.listings += result.listings;
            for (std::string& failure : result.failures)
                merged.failures.push_back(std::move(failure));
        }
        return merged;
    }

private:
    const ListingTemplates& templates_;
    std::vector<ListingTextTask> tasks_;
    std::vector<ListingSweepResult> results_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> failed_{false};
    std::mutex failureMutex_;
    std::exception_ptr failure_;
};

} // namespace

ListingTemplates::ListingTemplates() {
    rideControl.ShowLabels(true);
    other.ShowLabels(false);
}

ListingTemplates::ListingTemplates(std::istream& catalogFile, std::int32_t artOffset,
                                   std::ostream& diagnostics) {
    // The labels are placed around the art's extent, so the art comes first.
    if (artOffset != 0) {
        catalogFile.clear();
        catalogFile.seekg(artOffset);
        std::ostringstream reason;
        if (!catalogFile || !ReadArt(catalogFile, reason, rideControl.Art()))
            diagnostics << "Problem with art file format in xml. (" << reason.str() << ")\n";
    }
    rideControl.ShowLabels(true);
    other.ShowLabels(false);
}

ListingSweepResult SweepListings(Catalog& catalog, const ListingTemplates& templates) {
    CatalogReaders reader(catalog, 1, {});
    return SweepListings(reader, templates);
}

ListingSweepResult SweepListings(CatalogReaders& readers, const ListingTemplates& templates) {
    ListingChunks chunks(readers, templates);
    readers.ForEachReader([&chunks](Catalog& reader, std::size_t) {
        while (chunks.ComposeNext(reader)) {
        }
    });
    return chunks.Take();
}

CheckSweepResult SweepCheck(CatalogReaders& readers, const ListingTemplates& templates,
                            UsageSweepRows rows) {
    CheckSweepResult result;
    if (readers.size() == 1) {
        result.listings = SweepListings(readers, templates);
        result.usage = SweepUsage(readers, rows);
        return result;
    }
    ListingChunks chunks(readers, templates);
    result.usage = SweepUsage(readers, rows,
                              [&chunks](Catalog& reader) { return chunks.ComposeNext(reader); });
    result.listings = chunks.Take();
    return result;
}

} // namespace tarq
