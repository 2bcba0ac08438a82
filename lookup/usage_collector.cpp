#include "lookup/usage_collector.h"

#include "catalogue/vehicle_index.h"
#include "lookup/part_elements.h"

namespace tarq {
namespace {

constexpr std::size_t npos = std::string_view::npos;

} // namespace

int UsageProductGroup(const Part& part) {
    const int category = part.productLine != nullptr ? part.productLine->category : -1;
    if (category == 11)
        return kLiftSupport;
    if (category == 12 || category == 13)
        return kSteeringStabilizer;
    return kRideControl;
}

std::string UsageNeedle(const Part& part) {
    std::string needle(kPartElementStart);
    needle += part.MG;
    needle += '"';
    return needle;
}

UsageModel DescribeUsageModel(const Catalog& catalog, int group, int make, int model,
                              std::string_view text) {
    return UsageModel{group,
                      model,
                      NameOffset(catalog, group),
                      NameOffset(catalog, make),
                      NameOffset(catalog, model),
                      text,
                      UsageTags()};
}

UsageCollector::UsageCollector(UsageRows& rows, std::ostream& diagnostics, int flag,
                               std::size_t needleLength)
    : rows_(rows), diagnostics_(diagnostics), flag_(flag), needleLength_(needleLength) {}

bool UsageCollector::AddHit(const UsageModel& model, std::size_t hit) {
    if (failed_)
        return false;
    if (model.model != currentModel_ && !StartModel(model))
        return false;
    if (!ReadHit(model, hit)) {
        failed_ = true;
        return false;
    }
    return true;
}

bool UsageCollector::EndModel() {
    if (failed_)
        return false;
    if (currentModel_ == -1)
        return true;
    currentModel_ = -1;
    return Combine();
}

bool UsageCollector::StartModel(const UsageModel& model) {
    if (!EndModel())
        return false;
    currentModel_ = model.model;
    modelHasHits_ = false;
    modelStart_ = rows_.size();
    listingStart_ = modelStart_;
    listingElement_ = npos;
    return true;
}

bool UsageCollector::Combine() {
    if (!NumListCombine(rows_, modelStart_, listingStart_, flag_, diagnostics_)) {
        failed_ = true;
        return false;
    }
    return true;
}

bool UsageCollector::ReadHit(const UsageModel& model, std::size_t hit) {
    const std::string_view text = model.text;
    const std::size_t listing = model.tags.ListingAtOrBefore(text, hit);
    if (!modelHasHits_) {
        modelHasHits_ = true;
        listingElement_ = listing;
    } else if (listing != listingElement_) {
        // A new listing of the same model: merge the previous listing's uses first.
        if (!Combine())
            return false;
        listingElement_ = listing;
        listingStart_ = rows_.size();
    }

    if (headingGroup_ != model.group) {
        rows_.push_back(HeadingRow(model.groupName));
        headingGroup_ = model.group;
        modelStart_ = rows_.size();
        listingStart_ = modelStart_;
    }
    rows_.push_back(VehicleRow(model.makeName, model.modelName));
    rows_.push_back(ListingDates());

    if (listing == npos) {
        diagnostics_ << "HTARQlookup::FindUsage missing listing.\n";
        return false;
    }
    std::size_t quote = npos;
    if (!model.tags.ReadDates(text, listing, quote, rows_.back())) {
        diagnostics_ << "HTARQlookup::FindUsage missing date.\n";
        return false;
    }

    if (flag_ == kRideControlFlag) {
        const std::size_t application = model.tags.ApplicationAtOrBefore(text, hit);
        if (application == npos || application <= quote) {
            diagnostics_ << "HTARQlookup::FindUsage missing \"a\" tag.\n";
            return false;
        }
        if (!NumListingLoc(rows_, text, application, kApplicationLine, diagnostics_))
            return false;
    }
    return NumListingLoc(rows_, text, hit + needleLength_, flag_, diagnostics_);
}

} // namespace tarq
