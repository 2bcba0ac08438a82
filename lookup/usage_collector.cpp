/*
 * Turns usage hits into rows, grouped by product group, model and listing. Each hit passes through
 * AddHit, which opens a new model when needed, and AddRows, which appends the rows; Combine merges
 * a listing's uses once the listing or model is over. Hits must therefore arrive with those of one
 * listing, model and group together. The first failure sets failed_, after which each call returns
 * false.
 */
#include "lookup/usage_collector.h"

#include "catalogue/vehicle_index.h"
#include "lookup/part_elements.h"

namespace tarq {

int UsageProductGroup(const Part& part) {
    // A part without a product line gets -1 and so falls through to ride control.
    const int category = part.productLine != nullptr ? part.productLine->category : -1;
    if (category == 11)
        return kLiftSupport;
    if (category == 12 || category == 13)
        return kSteeringStabilizer;
    return kRideControl;
}

// The closing quote keeps the needle for number 12 from matching inside 123.
std::string UsageNeedle(const Part& part) {
    std::string needle(kPartElementStart);
    needle += part.MG;
    needle += '"';
    return needle;
}

// Group and model are kept as indices too, since the collector compares them to notice a change;
// the make is kept as its name alone.
UsageModel DescribeUsageModel(const Catalog& catalog, int group, int make, int model,
                              std::string_view text) {
    UsageModel described;
    described.group = group;
    described.model = model;
    described.groupName = NameOffset(catalog, group);
    described.makeName = NameOffset(catalog, make);
    described.modelName = NameOffset(catalog, model);
    described.text = text;
    return described;
}

UsageCollector::UsageCollector(UsageRows& rows, std::ostream& diagnostics, int flag,
                               std::size_t needleLength)
    : rows_(rows), diagnostics_(diagnostics), flag_(flag), needleLength_(needleLength) {}

bool UsageCollector::AddHit(const UsageModel& model, std::size_t hit) {
    if (failed_)
        return false;
    return AddHit(model, ReadUsageHit(model, hit, hit + needleLength_, flag_));
}

bool UsageCollector::AddHit(const UsageVehicle& vehicle, const UsageHit& read) {
    if (failed_)
        return false;
    if (vehicle.model != currentModel_ && !StartModel(vehicle))
        return false;
    if (!AddRows(vehicle, read)) {
        failed_ = true;
        return false;
    }
    return true;
}

// AddHit does not merge the last listing of the last model, so that waits for this call. Clearing
// currentModel_ first makes a second call do nothing.
bool UsageCollector::EndModel() {
    if (failed_)
        return false;
    if (currentModel_ == -1)
        return true;
    currentModel_ = -1;
    return Combine();
}

bool UsageCollector::StartModel(const UsageVehicle& vehicle) {
    // The previous model is merged while modelStart_ and listingStart_ still describe its rows.
    if (!EndModel())
        return false;
    currentModel_ = vehicle.model;
    modelHasHits_ = false;
    modelStart_ = rows_.size();
    listingStart_ = modelStart_;
    listingElement_ = kNoListing;
    return true;
}

bool UsageCollector::Combine() {
    if (!NumListCombine(rows_, modelStart_, listingStart_, flag_, diagnostics_)) {
        failed_ = true;
        return false;
    }
    return true;
}

bool UsageCollector::AddRows(const UsageVehicle& vehicle, const UsageHit& read) {
    if (!modelHasHits_) {
        modelHasHits_ = true;
        listingElement_ = read.listing;
    } else if (read.listing != listingElement_) {
        // A new listing of the same model: merge the previous listing's uses first.
        if (!Combine())
            return false;
        listingElement_ = read.listing;
        listingStart_ = rows_.size();
    }

    if (headingGroup_ != vehicle.group) {
        rows_.push_back(HeadingRow(vehicle.groupName));
        headingGroup_ = vehicle.group;
        // Moves both starts past the heading so that merging leaves it out: with 10 rows before,
        // the heading is row 10 and the uses begin at 11.
        modelStart_ = rows_.size();
        listingStart_ = modelStart_;
    }
    // Each use takes two rows, vehicle then years. The position codes are set before the second is
    // added, since growing the rows could move the first.
    ListingDates& row = rows_.emplace_back(VehicleRow(vehicle.makeName, vehicle.modelName));
    PositionCode(row) = read.code;
    SecondPositionCode(row) = read.secondCode;
    rows_.emplace_back(read.fromYear, read.toYear, read.fromMonth, read.toMonth);
    if (read.fault != nullptr) {
        diagnostics_ << read.fault;
        return false;
    }
    return true;
}

} // namespace tarq
